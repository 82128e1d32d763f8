// The synthesised sounds, checked as numbers: lengths, levels, clean edges,
// a seamless music loop, a continuous song; and the WAV round trip.
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::SoundBank;

namespace {

// Root mean square of one channel over [from, from + frames).
double Rms(const AudioClip& clip, int channel, int from, int frames) {
    // The caller must pass a frame count above zero and a range inside the clip.
    double sum = 0;
    for (int i = from; i < from + frames; ++i) sum += clip.Sample(i, channel) * clip.Sample(i, channel);
    return std::sqrt(sum / frames);
}

// Converts milliseconds to frames at the clip's own rate, rounding down: 50 ms at 48000 Hz is
// 2400.
int Ms(const AudioClip& clip, double ms) { return static_cast<int>(clip.frequency() * ms / 1000); }

class Bank : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the sounds are synthesised a single time and the tests
    // share them; they should only read the clips.
    static void SetUpTestSuite() {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        SoundBank::Load();
    }
};

// The length bounds are inclusive. The names view string literals, which live as long as the
// program.
struct Expected { std::string_view name; float minSeconds, maxSeconds; int channels; };
const std::vector<Expected> kExpected = {
    {"sniper_shot", 0.8f, 2.0f, 1}, {"machine_gun_shot", 0.1f, 0.5f, 1}, {"reload", 0.5f, 1.5f, 1},
    {"aim", 0.2f, 1.0f, 1},          {"clock_tick", 0.03f, 0.2f, 1},      {"coin", 0.3f, 1.0f, 1},
    {"ui_click", 0.02f, 0.15f, 1},   {"glass_break", 0.8f, 2.0f, 1},      {"doll_song", 4.0f, 5.0f, 1},
    {"doll_turn", 0.5f, 1.5f, 1},    {"warning_beep", 0.1f, 0.5f, 1},     {"win_sting", 1.0f, 3.0f, 1},
    {"lose_sting", 1.0f, 3.0f, 1},   {"music_loop", 8.0f, 16.0f, 2},
};

TEST_F(Bank, EveryClipExistsWithASaneLengthAndLevel) {
    // Equal counts, together with finding each expected name below, mean that a clip added to the
    // bank without a row here fails the test.
    ASSERT_EQ(kExpected.size(), SoundBank::kClipNames.size());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_NE(std::find(SoundBank::kClipNames.begin(), SoundBank::kClipNames.end(), e.name),
                  SoundBank::kClipNames.end());
        const AudioClipPtr clip = SoundBank::Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_EQ(clip->channels(), e.channels);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        float peak = 0;
        for (float s : clip->data()) {
            // This has to come before the maximum: std::max(peak, NaN) returns peak, so a NaN
            // would go unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.5f);  // not silent, and loud enough to need no boost
        // A single spike could satisfy the peak check; the mean over the whole clip shows that
        // there is real sound.
        EXPECT_GT(Rms(*clip, 0, 0, clip->samples()), 0.02);
    }
}

TEST_F(Bank, OneShotSoundsStartAndEndAtSilence) {
    for (const Expected& e : kExpected) {
        // The loop never rests at its ends, so it must not fade there; the next test checks its
        // seam instead.
        if (e.name == "music_loop") continue;
        SCOPED_TRACE(std::string(e.name));
        const AudioClip& clip = *SoundBank::Get(e.name);
        EXPECT_LE(std::fabs(clip.Sample(0, 0)), 0.01f);
        // 2 ms is 96 frames at 48000 Hz. The whole tail is scanned because the very last sample
        // could be a chance zero crossing.
        const int tail = Ms(clip, 2);
        float end = 0;
        for (int i = clip.samples() - tail; i < clip.samples(); ++i) end = std::max(end, std::fabs(clip.Sample(i, 0)));
        EXPECT_LE(end, 0.02f) << "the last 2 ms would click";
    }
}

TEST_F(Bank, TheMusicLoopRunsStraightIntoItsStart) {
    const AudioClip& music = *SoundBank::Get("music_loop");
    const int last = music.samples() - 1, window = Ms(music, 50);
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        // When looping, the last sample is followed directly by the first, so a larger difference
        // would be heard as a click.
        EXPECT_LE(std::fabs(music.Sample(0, channel) - music.Sample(last, channel)), 0.02f);
        // Same loudness either side of the seam: no fade in or out at the ends.
        const double start = Rms(music, channel, 0, window), end = Rms(music, channel, music.samples() - window, window);
        // Rules out silence at the start, which also keeps the ratios below from dividing by
        // something near zero.
        EXPECT_GT(start, 0.01);
        EXPECT_GT(end / start, 0.5);
        EXPECT_LT(end / start, 2.0);
    }
}

TEST_F(Bank, TheDollSingsWithoutGapsAndFadesOut) {
    const AudioClip& song = *SoundBank::Get("doll_song");
    const int window = Ms(song, 50);
    EXPECT_LT(Rms(song, 0, 0, Ms(song, 10)), 0.01);  // eases in
    // Back-to-back windows of 50 ms cover the song from 100 ms in until about 600 ms before its
    // end, leaving out the soft start and the closing fade. A silence of 100 ms is certain to fill
    // one whole window.
    for (int from = Ms(song, 100); from + window < song.samples() - Ms(song, 600); from += window) {
        EXPECT_GT(Rms(song, 0, from, window), 0.03) << "silent at " << from / 48000.0 << " s";
    }
    EXPECT_LT(Rms(song, 0, song.samples() - Ms(song, 50), Ms(song, 50)), 0.01);
}

TEST_F(Bank, AnUnknownNameGivesNullAndAnError) {
    eng::Log::BeginCapture();
    EXPECT_EQ(SoundBank::Get("kazoo"), nullptr);
    // The error has to contain the requested name, so that a misspelt sound can be traced from the
    // log.
    EXPECT_TRUE(eng::Log::CapturedContains("kazoo", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

TEST_F(Bank, ClipsSurviveAWavRoundTrip) {
    for (std::string_view name : {"doll_song", "music_loop"}) {
        SCOPED_TRACE(std::string(name));
        const AudioClip& clip = *SoundBank::Get(name);
        const std::string path = std::string(VORN_BINARY_DIR) + "/" + std::string(name) + ".wav";
        ASSERT_TRUE(eng::WavFile::Write(clip, path));
        const AudioClipPtr back = eng::WavFile::Read(path);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->channels(), clip.channels());
        EXPECT_EQ(back->frequency(), clip.frequency());
        // The counts must agree before the loop below reads both clips with the same index.
        ASSERT_EQ(back->samples(), clip.samples());
        float worst = 0;
        for (size_t i = 0; i < clip.data().size(); ++i) worst = std::max(worst, std::fabs(back->data()[i] - clip.data()[i]));
        // One step of 16-bit audio, which is as close as samples stored at that depth can be
        // expected to return.
        EXPECT_LE(worst, 1.0f / 32767);
    }
}

TEST(WavFile, ANonWavFileIsRefused) {
    const std::string path = std::string(VORN_BINARY_DIR) + "/not_a_sound.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(path) << "hello, this is text";
    // This test does not use the Bank fixture, so it sets the console level itself.
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    eng::Log::BeginCapture();
    EXPECT_EQ(eng::WavFile::Read(path), nullptr);
    EXPECT_TRUE(eng::Log::CapturedContains("not a WAV", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

}  // namespace
