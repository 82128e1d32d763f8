// The mixer core on plain buffers: no device, no thread, no world.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::Mixer;

namespace {

using Kind = Mixer::Command::Kind;

// A mono clip of one repeated value, so an output level gives the gain directly and its duration
// is easy to count.
AudioClipPtr Constant(float value, int frames, int rate = Mixer::kOutputRate) {
    return std::make_shared<AudioClip>("constant", 1, rate, std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i is i / frames, so an output value tells where in the clip the voice was.
AudioClipPtr Ramp(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return std::make_shared<AudioClip>("ramp", 1, Mixer::kOutputRate, std::move(samples));
}

// Settings are written in the order gain, pitch, pan, loop; leaving them out gives a centred voice
// at full gain that plays once.
Mixer::Command Start(uint32_t id, AudioClipPtr clip, Mixer::VoiceSettings settings = {}) {
    Mixer::Command c;
    c.kind = Kind::Start;
    c.voice = id;
    c.clip = std::move(clip);
    c.settings = settings;
    return c;
}

// What value means depends on the kind: a gain or volume, an on/off flag, or a play position. The
// master kinds act on the whole mix, whatever id is passed.
Mixer::Command Order(Kind kind, uint32_t id = 0, float value = 0) {
    Mixer::Command c;
    c.kind = kind;
    c.voice = id;
    c.value = value;
    return c;
}

// Successive calls on one mixer form a continuous stream, which the pause and loop tests rely on.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames * 2), 99.0f);  // Mix must overwrite, not add
    mixer.Mix(out.data(), frames);
    return out;
}

int SoundingFrames(const std::vector<float>& out) {
    int count = 0;
    // Either channel is enough, so a voice panned hard to one side still counts.
    for (size_t i = 0; i < out.size(); i += 2) count += std::fabs(out[i]) > 1e-6f || std::fabs(out[i + 1]) > 1e-6f;
    return count;
}

TEST(Mixer, VoicesSumAndGainAndPanScaleEachChannel) {
    struct Case { float gain, pan, left, right; };
    // Pan lowers the far side and leaves the near one at full level. At pan 0.5 the left side gets
    // 0.3 + 0.5 × 0.5 = 0.55 and the right the full 0.8.
    const std::vector<Case> cases = {
        {1, 0, 0.8f, 0.8f}, {0.5f, 0, 0.55f, 0.55f}, {1, -1, 0.8f, 0.3f}, {1, 1, 0.3f, 0.8f}, {1, 0.5f, 0.55f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " pan " << c.pan);
        Mixer mixer;
        mixer.Apply(Start(1, Constant(0.3f, 1000)));  // centred, full gain
        mixer.Apply(Start(2, Constant(0.5f, 1000), {c.gain, 1, c.pan, false}));
        const std::vector<float> out = Render(mixer, 100);
        // The first voice alone is 0.3; the second adds 0.5 × gain × its pan side.
        EXPECT_NEAR(out[0], c.left, 1e-6f);
        EXPECT_NEAR(out[1], c.right, 1e-6f);
        EXPECT_NEAR(out[198], c.left, 1e-6f);
    }
}

TEST(Mixer, StereoClipsKeepTheirChannels) {
    Mixer mixer;
    mixer.Apply(Start(1, std::make_shared<AudioClip>("st", 2, Mixer::kOutputRate, std::vector<float>{0.2f, -0.3f, 0.2f, -0.3f})));
    const std::vector<float> out = Render(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);
    // Four values in two channels make two frames, so the other two rendered frames must be
    // silent.
    EXPECT_EQ(SoundingFrames(out), 2);
}

TEST(Mixer, LoudSumsAreLimitedSmoothlyBelowFullScale) {
    Mixer mixer;
    // Four voices sum to 3.6, far above full scale.
    for (uint32_t id = 1; id <= 4; ++id) mixer.Apply(Start(id, Constant(0.9f, 100)));
    const std::vector<float> out = Render(mixer, 50);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);  // limited, not crushed

    float previous = -1;
    for (float x = -4; x <= 4; x += 0.01f) {
        const float y = Mixer::Limit(x);
        EXPECT_LE(std::fabs(y), 1.0f);
        // Equal neighbours are allowed, since far from zero the curve may be too flat for a float
        // to show the rise.
        EXPECT_GE(y, previous) << "not monotonic at " << x;
        EXPECT_NEAR(Mixer::Limit(-x), -y, 1e-6f);
        previous = y;
    }
    EXPECT_FLOAT_EQ(Mixer::Limit(0.5f), 0.5f);  // quiet sums pass untouched
    // A NaN becomes silence instead of reaching the output.
    EXPECT_EQ(Mixer::Limit(NAN), 0.0f);
}

TEST(Mixer, PlayingTimeScalesWithPitchAndClipRate) {
    struct Case { float pitch; int rate; int sounding; };
    // Sounding frames are 4800 / pitch × 48000 / rate: pitch 2 at 24000 Hz gives 4800 × 0.5 × 2 =
    // 4800.
    const std::vector<Case> cases = {
        {1, 48000, 4800}, {2, 48000, 2400}, {0.5f, 48000, 9600}, {1, 24000, 9600}, {2, 24000, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.rate);
        Mixer mixer;
        mixer.Apply(Start(1, Constant(0.5f, 4800, c.rate), {1, c.pitch, 0, false}));
        // 12000 frames outlast the longest case, 9600, so the voice must also be gone afterwards.
        EXPECT_NEAR(SoundingFrames(Render(mixer, 12000)), c.sounding, 1);
        EXPECT_EQ(mixer.voiceCount(), 0);
    }
}

TEST(Mixer, PitchTwoReadsEveryOtherSample) {
    Mixer mixer;
    mixer.Apply(Start(1, Ramp(1000), {0.5f, 2, 0, false}));  // half gain keeps it under the limiter's knee
    const std::vector<float> out = Render(mixer, 600);
    // Output frame k reads sample 2k, so frame 100 reads 200 / 1000 and at half gain gives 0.1.
    // The index 2 * k is a separate doubling, for the two channels.
    for (int k : {0, 1, 100, 499}) EXPECT_NEAR(out[static_cast<size_t>(2 * k)], 0.5f * 2 * k / 1000, 1e-6f) << k;
    EXPECT_EQ(SoundingFrames(out), 499);  // frame 0 of a ramp is silent
}

TEST(Mixer, LoopingVoicesWrapAndKeepPlaying) {
    Mixer mixer;
    mixer.Apply(Start(1, Ramp(1000), {1, 1, 0, true}));
    const std::vector<float> out = Render(mixer, 2500);
    // Frame 1001 is sample 1 of the second pass, and frame 2400 is sample 400 of the third.
    EXPECT_NEAR(out[2 * 1001], 0.001f, 1e-6f);
    EXPECT_NEAR(out[2 * 2400], 0.4f, 1e-6f);
    EXPECT_EQ(mixer.voiceCount(), 1);

    mixer.Apply(Order(Kind::SetLoop, 1, 0));  // the current pass runs out, then it ends
    // The voice is 500 samples into its third pass, so the remaining 500 fit in these 1000 frames.
    Render(mixer, 1000);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, StopFadesOutQuicklyWithoutAJump) {
    Mixer mixer;
    mixer.Apply(Start(1, Constant(0.8f, 48000)));
    Render(mixer, 100);
    mixer.Apply(Order(Kind::Stop, 1));
    const std::vector<float> out = Render(mixer, 1000);
    EXPECT_NEAR(out[0], 0.8f, 0.01f);
    // The fade is spread evenly over kRampFrames, so no frame may fall by more than that share of
    // 0.8; a larger step would be heard as a click.
    for (size_t i = 2; i < out.size(); i += 2) ASSERT_LE(std::fabs(out[i] - out[i - 2]), 0.8f / Mixer::kRampFrames + 1e-5f);
    EXPECT_LE(SoundingFrames(out), Mixer::kRampFrames);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, AVoiceStoppedBeforeItSoundedIsNeverHeard) {
    Mixer mixer;  // two plays on one source within a block: only the second is heard
    mixer.Apply(Start(1, Constant(0.5f, 1000)));
    mixer.Apply(Order(Kind::Stop, 1));
    mixer.Apply(Start(2, Constant(-0.25f, 1000)));
    const std::vector<float> out = Render(mixer, 10);
    // A first voice that was merely fading out would pull this up towards 0.5 - 0.25 = 0.25.
    EXPECT_FLOAT_EQ(out[0], -0.25f);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(Mixer, PausesFreezeThePositionAndResumeWhereTheyFellSilent) {
    struct Case { const char* what; Kind pause, resume; };
    // The master case uses one kind for both orders, and only the value, 1 or 0, tells pausing
    // from resuming.
    const std::vector<Case> cases = {{"voice", Kind::Pause, Kind::Resume}, {"master", Kind::MasterPause, Kind::MasterPause}};
    constexpr int kLength = 48000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        mixer.Apply(Start(1, Ramp(kLength)));
        Render(mixer, 1000);
        mixer.Apply(Order(c.pause, 1, 1));
        const std::vector<float> fading = Render(mixer, 1000);
        EXPECT_NEAR(SoundingFrames(fading), Mixer::kRampFrames, 2);
        // Silent but not finished: the voice has to stay in the mixer through the pause, or there
        // would be nothing to resume.
        EXPECT_EQ(SoundingFrames(Render(mixer, 5000)), 0);
        EXPECT_EQ(mixer.voiceCount(), 1);

        mixer.Apply(Order(c.resume, 1, 0));
        const std::vector<float> resumed = Render(mixer, 1000);
        // It ran on through its fade-out (kRampFrames - 1 frames) and nothing more.
        const int at = 1000 + Mixer::kRampFrames - 1 + 500;
        // The tolerance equals about 10 samples of the ramp. Had the 5000 silent frames moved the
        // position, the value would be more than 0.1 higher.
        EXPECT_NEAR(resumed[2 * 500], static_cast<float>(at) / kLength, 2e-4f);
    }
}

TEST(Mixer, GainChangesRampAndMasterVolumeScalesAll) {
    Mixer mixer;
    mixer.Apply(Start(1, Constant(0.5f, 48000)));
    mixer.Apply(Order(Kind::SetGain, 1, 0.5f));
    const std::vector<float> out = Render(mixer, 1000);
    // The gain was ordered before anything was rendered, yet it still ramps down from the starting
    // gain of 1 towards 0.5 × 0.5 = 0.25.
    EXPECT_GT(out[0], 0.49f);  // no jump on the first frame
    EXPECT_NEAR(out[2 * 999], 0.25f, 1e-5f);

    mixer.Apply(Order(Kind::MasterVolume, 0, 0.5f));
    EXPECT_NEAR(Render(mixer, 1000)[2 * 999], 0.125f, 1e-5f);
}

TEST(Mixer, TheOldestVoiceGivesWayPastTheLimit) {
    Mixer mixer;
    for (uint32_t id = 1; id <= Mixer::kMaxVoices + 1; ++id) mixer.Apply(Start(id, Constant(0.01f, 1000)));
    // Nothing has been rendered, so it is Apply itself that drops a voice to make room.
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_FALSE(mixer.HasVoice(1));
    EXPECT_TRUE(mixer.HasVoice(Mixer::kMaxVoices + 1));
}

TEST(Mixer, SeekMovesThePlayPosition) {
    Mixer mixer;
    mixer.Apply(Start(1, Ramp(48000)));
    mixer.Apply(Order(Kind::Seek, 1, 0.5f));
    // The very first frame already reads sample 24000 of 48000, with no ramp or glide from the
    // start.
    EXPECT_NEAR(Render(mixer, 1)[0], 0.5f, 1e-6f);
}

}  // namespace
