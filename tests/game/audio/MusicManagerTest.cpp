// The menu music: on at half volume when the scene begins, faded out while a level is played and back in when it
// ends, and the options' music switch.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"
#include "game/core/ToggleType.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// The time to go from playing volume to silence or back, at a constant rate: 0.5 / 0.2 per second.
// Tests wait slightly longer than this for a fade to end.
constexpr float kFullFadeSeconds = MusicManager::kPlayingVolume / MusicManager::kFadePerSecond;  // 2.5 s

// Each test calls Begin first, since source and music are null until then. It then fires bus
// events as the level and the options would, and compares the manager's own volume and flags with
// the state of the AudioSource beside it. Checks made straight after a Fire, with no Step between,
// require the manager to react inside the event; the fades need world time.
class MusicManagerTest : public testing::Test {
protected:
    // The stored music option (nullopt: a fresh install), then the scene's music object, begun.
    void Begin(std::optional<std::string> storedMusic = std::nullopt) {
        // The option is stored before the manager exists, so it is in place whenever the manager
        // reads it. With nullopt the key is not written at all, which tests the default.
        if (storedMusic) eng::Prefs::SetString(ToggleTypeName(ToggleType::Music), *storedMusic);
        eng::GameObject* go = eng::GameObject::Create("Music");
        // The object stays inactive while it is put together, so the source and the clip list are
        // ready when SetActive(true) brings the manager to life.
        go->SetActive(false);
        source = go->AddComponent<eng::AudioSource>();
        source->SetLoop(true);
        music = go->AddComponent<MusicManager>();
        // The second clip is there to be noticed if the manager picks any entry but the first.
        music->clips = {Loop("menu"), Loop("unused")};
        go->SetActive(true);
        world.Step();  // the scene begins
    }

    static eng::AudioClipPtr Loop(const char* name) {
        // Four seconds of a constant sample at 8000 per second.
        return std::make_shared<eng::AudioClip>(name, 1, 8000, std::vector<float>(8000 * 4, 0.1f));
    }

    TestWorld world;
    eng::AudioSource* source = nullptr;
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, PlaysTheFirstClipAtHalfVolumeWhenTheSceneBegins) {
    Begin();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "menu");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(music->isActive);
}

TEST_F(MusicManagerTest, StaysSilentWhenTheMusicOptionIsOff) {
    Begin("False");
    EXPECT_FALSE(music->isActive);
    EXPECT_FALSE(source->isPlaying());
    // The second round checks that a start and a result leave nothing behind that would let the
    // next pair begin the music.
    for (int round = 0; round < 2; ++round) {
        EventManager::Fire_onGameStart();
        world.RunFor(1);
        EXPECT_FALSE(source->isPlaying()) << "play does not start it";
        EventManager::Fire_onLevelCompleted({true, false});
        world.RunFor(1);
        EXPECT_FALSE(source->isPlaying()) << "the result does not start it";
    }
}

TEST_F(MusicManagerTest, FadesOutDuringPlayAndStopsOnceSilent) {
    Begin();
    EventManager::Fire_onGameStart();
    world.RunFor(1);
    // One second at 0.2 per second takes 0.5 down to 0.3; the margin covers the frames at either
    // end.
    EXPECT_NEAR(music->volume, 0.5f - MusicManager::kFadePerSecond * 1.0f, 0.02f);
    EXPECT_NEAR(source->volume(), music->volume, 1e-6f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(music->isVolumeChanging);
    // The remaining 1.5 s plus 0.1 s to spare, 2.6 s in all since the game started.
    world.RunFor(kFullFadeSeconds - 1 + 0.1);
    EXPECT_FALSE(music->isVolumeChanging);
    // A fade counts as finished once it is within kCloseEnough of its target, so the last volume
    // need not be exactly zero.
    EXPECT_LT(music->volume, MusicManager::kCloseEnough + 1e-6f);
    EXPECT_FALSE(source->isPlaying()) << "a faded-out source stops";
}

TEST_F(MusicManagerTest, ComesBackWithTheResultFromTheStart) {
    Begin();
    EventManager::Fire_onGameStart();
    world.RunFor(kFullFadeSeconds + 0.2);
    // The source must really have stopped first; otherwise the check on its time below would say
    // nothing about a restart.
    ASSERT_FALSE(source->isPlaying());
    EventManager::Fire_onLevelCompleted({false, false});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f) << "the clip restarts from its beginning";
    world.RunFor(1);
    // One second of fading in from silence gives about 0.2, where a jump would already show 0.5.
    EXPECT_NEAR(music->volume, MusicManager::kFadePerSecond * 1.0f, 0.03f) << "fading in, not jumping";
    world.RunFor(kFullFadeSeconds);
    EXPECT_NEAR(music->volume, 0.5f, MusicManager::kCloseEnough);
    EXPECT_FALSE(music->isVolumeChanging);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicManagerTest, AResultDuringTheFadeOutFadesBackFromTheVolumeReached) {
    Begin();
    EventManager::Fire_onGameStart();
    world.RunFor(1);
    const float reached = music->volume;
    // The bounds around the expected 0.3 prove that the result arrives in the middle of the
    // fade-out, with the source still playing.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.4f);
    EventManager::Fire_onLevelCompleted({true, false});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(music->isVolumeChanging);
    // A single frame separates the two wrong outcomes: a restart from silence would fall below the
    // volume reached, and a jump to 0.5 would exceed it by far more than 0.01.
    world.Step();
    EXPECT_GT(music->volume, reached) << "rising again from where it was";
    EXPECT_LT(music->volume, reached + 0.01f);
    // The wait is worked out from the distance left: from 0.3 it is 0.2 / 0.2 = 1 s, plus 0.1 s to
    // spare.
    world.RunFor((0.5f - reached) / MusicManager::kFadePerSecond + 0.1f);
    EXPECT_NEAR(music->volume, 0.5f, MusicManager::kCloseEnough);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicManagerTest, TheMusicSwitchStopsAtOnceAndFadesBackIn) {
    Begin();
    EventManager::Fire_onToggle(ToggleType::Music, false);
    EXPECT_FALSE(music->isActive);
    EXPECT_FALSE(source->isPlaying()) << "off stops at once";
    // While the option is off, a level start must not wake the source. It does not hold the music
    // down later either: switching on below fades up to the full 0.5.
    EventManager::Fire_onGameStart();
    EXPECT_FALSE(source->isPlaying());

    EventManager::Fire_onToggle(ToggleType::Music, true);
    EXPECT_TRUE(music->isActive);
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(kFullFadeSeconds + 0.2);
    EXPECT_NEAR(music->volume, 0.5f, MusicManager::kCloseEnough);
}

// All options share the onToggle event, so the manager has to check the type before it acts on the
// value.
TEST_F(MusicManagerTest, TheBloodOptionLeavesTheMusicAlone) {
    Begin();
    EventManager::Fire_onToggle(ToggleType::BloodFX, false);
    EXPECT_TRUE(music->isActive);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace vorn::test
