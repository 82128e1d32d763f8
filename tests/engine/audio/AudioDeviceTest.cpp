// Opening the output: headless and failed devices go silent (logged once)
// with the same timing; a device, where one opens (SDL_AUDIODRIVER=dummy),
// really pulls the mixer on its own thread.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using eng::Audio;

namespace {

class Device : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::BeginCapture(); }
    void TearDown() override {
        Audio::Shutdown();
        eng::Log::EndCapture();
    }

    // Plays the doll's song and checks it lasts its length in frames.
    void SongLastsItsLength() {
        auto* source = eng::GameObject::Create("doll")->AddComponent<eng::AudioSource>();
        source->SetClip(eng::SoundBank::Get("doll_song"));
        source->Play();
        const auto frames = static_cast<int>(source->clip()->length() / vorn::test::TestWorld::kFrame);
        world.Step(frames - 1);
        EXPECT_TRUE(source->isPlaying());
        world.Step(2);
        EXPECT_FALSE(source->isPlaying());
    }

    static int SilentLines() {
        int count = 0;
        for (const auto& line : eng::Log::Captured()) count += line.text.find("silent") != std::string::npos;
        return count;
    }

    vorn::test::TestWorld world;
};

TEST_F(Device, WithoutInitEverythingIsSilentAndSafe) {
    EXPECT_EQ(Audio::output(), Audio::Output::None);
    float untouched[4] = {7, 7, 7, 7};
    Audio::RenderOffline(untouched, 2);
    EXPECT_EQ(untouched[3], 7.0f);
    SongLastsItsLength();
    EXPECT_EQ(Audio::mixedFrames(), 0u);
}

TEST_F(Device, HeadlessIsSilentWithTheSameTimingAndSaysSoOnce) {
    Audio::Init(true);
    Audio::Init(true);  // already initialised: nothing more
    EXPECT_EQ(Audio::output(), Audio::Output::Silent);
    SongLastsItsLength();
    SongLastsItsLength();
    EXPECT_EQ(SilentLines(), 1);
    EXPECT_EQ(Audio::mixedFrames(), 0u);
}

TEST_F(Device, TheDefaultDeviceOpensOrFallsBackToSilence) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool dummy = driver != nullptr && std::string(driver) == "dummy";
    Audio::Init(false);
    if (dummy) {
        EXPECT_EQ(Audio::output(), Audio::Output::Device);
    }
    ASSERT_TRUE(Audio::output() == Audio::Output::Device || Audio::output() == Audio::Output::Silent);
    EXPECT_EQ(SilentLines(), Audio::output() == Audio::Output::Silent ? 1 : 0);
    if (Audio::output() == Audio::Output::Device) {
        // The audio thread pulls blocks on its own; wait (bounded) until it has.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Audio::mixedFrames() < 4800 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(Audio::mixedFrames(), 4800u);
    }
    SongLastsItsLength();  // posting to a live audio thread while it mixes
    Audio::Shutdown();
    EXPECT_EQ(Audio::output(), Audio::Output::None);
    Audio::Init(false);  // and it can start again
    EXPECT_NE(Audio::output(), Audio::Output::None);
}

}  // namespace
