// Sources in a headless world: timing tracked from frames, and (with an
// offline mixer) what actually reaches the mix.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::AudioListener;
using eng::AudioSource;

namespace {

// Drives one audio source through play, pause, loop, stop and disable, and checks both its
// reported state and the sound it makes. The Source tests only step the world, so playback time
// there is counted in frames of 1/60 s. The SourceMix tests open an offline mixer first and pull
// the output themselves, so there time advances by rendered audio frames, not by world steps.
// Clips hold one constant value, which lets a sum in the output show which sounds are running.
constexpr float kFrame = vorn::test::TestWorld::kFrame;

AudioClipPtr Clip(double seconds, float value = 0.1f) {
    // Rounding keeps 0.3 s at 14400 frames even if the product lands a hair below it, where
    // truncation would lose one.
    const auto frames = static_cast<size_t>(std::lround(seconds * 48000));
    return std::make_shared<AudioClip>("test", 1, 48000, std::vector<float>(frames, value));
}

class Source : public ::testing::Test {
protected:
    void SetUp() override {
        go = eng::GameObject::Create("speaker");
        source = go->AddComponent<AudioSource>();
    }

    // SetClip stops whatever was playing, so a test may call this repeatedly and start afresh each
    // time.
    AudioSource* Playing(double seconds, float pitch = 1, bool loop = false) {
        source->SetClip(Clip(seconds));
        source->SetPitch(pitch);
        source->SetLoop(loop);
        source->Play();
        return source;
    }

    vorn::test::TestWorld world;
    eng::GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Source, IsPlayingLastsTheClipLengthOverThePitch) {
    struct Case { double length; float pitch; };
    for (const Case& c : std::vector<Case>{{0.5, 1}, {0.5, 2}, {1.0, 0.5}, {0.3, 1.5}}) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        Playing(c.length, c.pitch);
        // A 0.3 s clip at pitch 1.5 lasts 0.2 s, about 12 frames. The source must still play one
        // frame before the rounded-down count and be finished one frame after it, which leaves
        // room for float error.
        const double frames = c.length / c.pitch / kFrame;
        world.Step(static_cast<int>(std::floor(frames)) - 1);
        EXPECT_TRUE(source->isPlaying());
        // time() is the position in the clip, not elapsed time: at pitch 2 each frame moves it by
        // 1/30 s.
        EXPECT_NEAR(source->time(), (std::floor(frames) - 1) * kFrame * c.pitch, 1e-4);
        world.Step(2);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(Source, ALoopKeepsPlayingAndItsTimeWraps) {
    Playing(0.5, 1, true);
    world.Step(100);  // 1.667 s
    EXPECT_TRUE(source->isPlaying());
    // Three full passes of 0.5 s are taken off, leaving about 0.167 s into the fourth.
    EXPECT_NEAR(source->time(), 100 * kFrame - 1.5, 1e-4);
    source->SetLoop(false);  // the current pass finishes, then it stops
    // The fourth pass has 0.333 s left, which is 20 frames, so 21 takes it past the end.
    world.Step(21);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, StopEndsTheClipAndEveryOneShotAtOnce) {
    Playing(1.0);
    source->PlayOneShot(Clip(1.0));
    world.Step(5);
    source->Stop();
    // One-shots count as playing too, so false here means that the clip and the one-shot have both
    // ended.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    world.Step(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, PauseHoldsTheTimeAndUnPauseGoesOn) {
    Playing(1.0);
    world.Step(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.Step(100);
    // Unlike Stop, which resets the time to 0, Pause keeps it at 12 frames however long the wait
    // is.
    EXPECT_NEAR(source->time(), 12 * kFrame, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.Step(6);
    EXPECT_NEAR(source->time(), 18 * kFrame, 1e-4);
}

TEST_F(Source, GlobalPauseFreezesPlaybackTimeThenResumes) {
    Playing(0.5);
    world.Step(10);
    AudioListener::SetPause(true);
    // Two seconds, four times the clip's length, so a clip that ran on under the pause would have
    // ended.
    world.Step(120);
    EXPECT_TRUE(source->isPlaying());  // frozen, not stopped
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
    AudioListener::SetPause(false);
    // 10 + 18 = 28 of the clip's 30 frames; the 3 after that pass the end. The paused frames count
    // for nothing.
    world.Step(18);
    EXPECT_TRUE(source->isPlaying());
    world.Step(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, OneShotsLayerWithoutCuttingTheMainClip) {
    Playing(1.0);
    world.Step(6);
    source->PlayOneShot(Clip(0.2), 0.5f);
    source->PlayOneShot(Clip(0.2));
    // Both one-shots last 12 frames and are over by now, while the main clip stands at 6 + 15 = 21
    // of its 60.
    world.Step(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 21 * kFrame, 1e-4);
    world.Step(37);  // 0.967 s in
    EXPECT_TRUE(source->isPlaying());
    world.Step(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, AOneShotAloneCountsAsPlayingForItsLength) {
    source->PlayOneShot(Clip(0.25));
    EXPECT_TRUE(source->isPlaying());
    // 0.25 s is 15 frames, so the checks fall at 14 and 16, one on either side of the end.
    world.Step(14);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, PlayRestartsTheClipFromItsStart) {
    Playing(1.0);
    world.Step(30);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    world.Step(50);
    EXPECT_TRUE(source->isPlaying());  // 30 + 50 frames would be past the first play's end
}

TEST_F(Source, PlaybackTimeIgnoresTheTimeScale) {
    eng::Time::SetTimeScale(0.1f);  // bullet time slows the game, not the sound
    Playing(0.5);
    // On scaled time 31 frames would count as about 3, and the 30-frame clip would still be
    // playing.
    world.Step(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, DisablingStopsItAndEnablingPlaysOnAwake) {
    struct Case { bool playOnAwake; };
    for (const Case& c : std::vector<Case>{{true}, {false}}) {
        SCOPED_TRACE(c.playOnAwake);
        Playing(1.0);
        go->SetActive(false);
        EXPECT_FALSE(source->isPlaying());
        // The flag is set while the object is inactive, so the activation on the next line is what
        // acts on it.
        source->SetPlayOnAwake(c.playOnAwake);
        go->SetActive(true);
        EXPECT_EQ(source->isPlaying(), c.playOnAwake);
        source->Stop();
    }
}

TEST_F(Source, PlayWithoutAClipOrWhileDisabledIsIgnoredWithAWarning) {
    eng::Log::BeginCapture();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(eng::Log::CapturedContains("has no clip", eng::Log::Level::Warning));

    // With a clip in place, being disabled is the only reason left to refuse the calls below.
    source->SetClip(Clip(1.0));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Clip(1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(eng::Log::CapturedContains("disabled audio source", eng::Log::Level::Warning));
    eng::Log::EndCapture();
}

TEST_F(Source, ChangingTheClipStopsTheOnePlaying) {
    Playing(1.0);
    source->SetClip(Clip(1.0));
    EXPECT_FALSE(source->isPlaying());
}

// With an offline mixer the test pulls the mix itself and hears what a device would.
class SourceMix : public Source {
protected:
    // The mixer opens before the base class creates the source, so no test here plays without one.
    void SetUp() override {
        eng::Audio::InitOffline();
        Source::SetUp();
    }
    void TearDown() override { eng::Audio::Shutdown(); }

public:
    // Left channel of the next `frames` frames.
    static std::vector<float> Hear(int frames) {
        // The output is interleaved stereo, two floats per frame, so left samples sit at the even
        // indices. Each call continues the mix where the last one ended.
        std::vector<float> out(static_cast<size_t>(frames * 2));
        eng::Audio::RenderOffline(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = out[static_cast<size_t>(2 * i)];
        return left;
    }
};

TEST_F(SourceMix, TwoPlaysInOneFrameSoundOnlyTheSecond) {
    source->SetClip(Clip(1.0, 0.5f));
    source->Play();
    source->SetClip(Clip(1.0, -0.25f));
    source->Play();
    // Nothing is rendered between the two plays. If the first were still heard, the sum would be
    // 0.5 - 0.25 = 0.25.
    for (float x : Hear(480)) ASSERT_FLOAT_EQ(x, -0.25f);
}

TEST_F(SourceMix, OneShotsAddToTheMainClipInTheMix) {
    source->SetClip(Clip(1.0, 0.2f));
    source->Play();
    source->PlayOneShot(Clip(0.1, 0.1f), 0.5f);
    // The one-shot adds 0.1 × 0.5 = 0.05 for 0.1 s, or 4800 frames, so samples 4700 and 4900 lie
    // on either side of its end.
    const std::vector<float> heard = Hear(9600);
    EXPECT_NEAR(heard[100], 0.25f, 1e-6f);
    EXPECT_NEAR(heard[4700], 0.25f, 1e-6f);
    EXPECT_NEAR(heard[4900], 0.2f, 1e-6f);
    EXPECT_NEAR(heard[9599], 0.2f, 1e-6f);
}

TEST_F(SourceMix, VolumeMuteAndGlobalPauseReachTheMix) {
    source->SetClip(Clip(2.0, 0.4f));
    source->Play();
    source->SetVolume(0.5f);
    // Only the last of 1000 frames is read, because the mixer ramps gain changes and the early
    // frames are still on the way to the new level.
    EXPECT_NEAR(Hear(1000).back(), 0.2f, 1e-5f);
    source->SetMute(true);
    EXPECT_NEAR(Hear(1000).back(), 0.0f, 1e-6f);
    source->SetMute(false);
    AudioListener::SetPause(true);
    EXPECT_NEAR(Hear(1000).back(), 0.0f, 1e-6f);
    AudioListener::SetPause(false);
    EXPECT_NEAR(Hear(1000).back(), 0.2f, 1e-5f);
}

TEST_F(SourceMix, DestroyingTheObjectSilencesItsSounds) {
    source->SetClip(Clip(2.0, 0.4f));
    source->Play();
    source->PlayOneShot(Clip(2.0, 0.1f));
    EXPECT_NEAR(Hear(10).back(), 0.5f, 1e-6f);
    eng::Destroy(go);
    // The step lets the destruction take effect; the 1000 frames rendered next give the fade time
    // to finish.
    world.Step();
    EXPECT_EQ(Hear(1000).back(), 0.0f);
}

TEST(SourceMixAcrossWorlds, ANewWorldStartsUnpaused) {
    // The mixer is opened outside both worlds, so it outlives the first and could carry its pause
    // or its sounds into the second.
    eng::Audio::InitOffline();
    {
        vorn::test::TestWorld first;
        AudioListener::SetPause(true);
        eng::GameObject::Create("a")->AddComponent<AudioSource>()->PlayOneShot(Clip(2.0, 0.4f));
        EXPECT_EQ(SourceMix::Hear(1000).back(), 0.0f);
    }
    {
        vorn::test::TestWorld next;  // class-level state is reset, and the mixer follows
        EXPECT_FALSE(AudioListener::pause());
        eng::GameObject::Create("b")->AddComponent<AudioSource>()->PlayOneShot(Clip(2.0, 0.3f));
        // The first world's one-shot has most of its 2 s left, so if it survived it would add 0.4
        // to this level.
        EXPECT_NEAR(SourceMix::Hear(1000).back(), 0.3f, 1e-6f);
    }
    eng::Audio::Shutdown();
}

}  // namespace
