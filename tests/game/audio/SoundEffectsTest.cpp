// The timer's clock tick and the interface sounds requested through onSFX.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/UIAudioPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"
#include "game/core/ToggleType.h"
#include "game/ui/hud/TimerText.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorn::test {
namespace {

// A constant, non-silent signal at 8000 samples per second, the count cut to a whole number: the
// default 0.5 s gives 4000 samples, 0.2 s gives 1600.
eng::AudioClipPtr Clip(const char* name, float seconds = 0.5f) {
    const auto frames = static_cast<size_t>(8000 * seconds);
    return std::make_shared<eng::AudioClip>(name, 1, 8000, std::vector<float>(frames, 0.2f));
}

// The tests read the source straight after this call with no frame between, so listeners have to
// act within the event itself.
void RequestSound(const eng::AudioClipPtr& clip) { EventManager::Fire_onSFX(clip); }

class SoundEffectsTest : public testing::Test {
protected:
    template <class T>
    T* Make(const char* name, eng::AudioSource** source) {
        // The source goes on before T, so it is already there when T is added to the same object.
        eng::GameObject* go = eng::GameObject::Create(name);
        *source = go->AddComponent<eng::AudioSource>();
        return go->AddComponent<T>();
    }

    TestWorld world;
};

TEST_F(SoundEffectsTest, TheTimerTickPlaysTheClockWhateverTheMusicOption) {
    // The options switch music only; the tick is part of the game's signal, as the weapons' sounds are.
    for (const char* music : {"True", "False"}) {
        SCOPED_TRACE(music);
        // Written before the manager exists, so a value read on waking would be this pass's. The
        // option is stored as the text True or False.
        eng::Prefs::SetString(ToggleTypeName(ToggleType::Music), music);
        eng::AudioSource* source = nullptr;
        auto* sfx = Make<SFXManager>("SFX", &source);
        sfx->clockTick = Clip("clock_tick", 0.09f);
        // The first pass's manager still lives in the world during the second, but source points
        // to the new one, which has not played yet.
        EXPECT_FALSE(source->isPlaying());
        EventManager::Fire_onTimerTickSound();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip(), sfx->clockTick);
    }
}

TEST_F(SoundEffectsTest, TheLastSecondsOfATimerTickAudibly) {
    eng::AudioSource* source = nullptr;
    auto* sfx = Make<SFXManager>("SFX", &source);
    sfx->clockTick = eng::SoundBank::Get("clock_tick");
    eng::GameObject* display = eng::GameObject::Create("Timer");
    // The label is added first, so TimerText finds a Text beside it.
    display->AddComponent<eng::Text>();
    display->AddComponent<TimerText>();
    struct Case { int timer; bool ticks; };
    for (const Case& c : std::vector<Case>{{7, false}, {6, false}, {5, true}, {4, true}}) {
        SCOPED_TRACE(c.timer);
        // No time passes between cases, so the tick from 5 would still be sounding at 4 and hide a
        // missing one.
        source->Stop();
        // Only the count is fired, not the tick sound itself; the sound has to follow from the
        // objects in the scene, starting at 5.
        EventManager::Fire_onTimerTick(c.timer);
        EXPECT_EQ(source->isPlaying(), c.ticks);
    }
}

TEST_F(SoundEffectsTest, TheInterfacePlayerDoesNotPlayByItself) {
    eng::GameObject* go = eng::GameObject::Create("UIAudio");
    // Kept inactive while it is put together, so the source already holds a clip when it wakes and
    // would have something to play.
    go->SetActive(false);
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetClip(Clip("authored"));
    go->AddComponent<UIAudioPlayer>();
    go->SetActive(true);
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundEffectsTest, TwoRequestsInOneFramePlayOnlyTheSecond) {
    eng::AudioSource* source = nullptr;
    Make<UIAudioPlayer>("UIAudio", &source);
    const eng::AudioClipPtr coin = eng::SoundBank::Get("coin");
    const eng::AudioClipPtr click = eng::SoundBank::Get("ui_click");
    RequestSound(coin);
    RequestSound(click);
    EXPECT_EQ(source->clip(), click) << "the bank's own clip, not a copy";
    EXPECT_TRUE(source->isPlaying());
    // The extra 0.05 s leaves room for the clip's end to fall between frames.
    world.RunFor(click->length() + 0.05);
    EXPECT_FALSE(source->isPlaying()) << "the coin was cut off, so nothing outlasts the click";
}

TEST_F(SoundEffectsTest, ARequestCutsOffTheSoundStillPlaying) {
    eng::AudioSource* source = nullptr;
    Make<UIAudioPlayer>("UIAudio", &source);
    const eng::AudioClipPtr longSound = Clip("long", 2.0f);
    RequestSound(longSound);
    world.RunFor(0.5);
    const eng::AudioClipPtr shortSound = Clip("short", 0.2f);
    RequestSound(shortSound);
    EXPECT_EQ(source->clip()->name(), "short");
    // A position near zero shows that the new clip starts from its beginning and does not take
    // over the 0.5 s already played.
    EXPECT_LT(source->time(), 0.02f);
    world.RunFor(0.3);
    // The long clip would have had 1.5 s left, so silence after 0.3 s means it was replaced, not
    // paused or mixed in.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundEffectsTest, ARequestedClipOutlivesItsSender) {
    eng::AudioSource* source = nullptr;
    Make<UIAudioPlayer>("UIAudio", &source);
    auto owned = std::make_shared<eng::AudioClip>("coin", 1, 8000, std::vector<float>(4000, 0.3f));  // a bank name
    // Kept only to compare addresses; it owns nothing.
    const eng::AudioClip* sent = owned.get();
    RequestSound(owned);
    // Drops the sender's reference, so from here the clip lives only if the source shares
    // ownership of it.
    owned.reset();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip().get(), sent) << "the sender's own clip, not the bank's of the same name";
    EXPECT_EQ(source->clip()->samples(), 4000);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundEffectsTest, ANullRequestIsIgnored) {
    eng::AudioSource* source = nullptr;
    Make<UIAudioPlayer>("UIAudio", &source);
    const eng::AudioClipPtr coin = eng::SoundBank::Get("coin");
    RequestSound(coin);
    EventManager::Fire_onSFX(nullptr);
    // A null clip neither clears the source nor stops what it is playing.
    EXPECT_EQ(source->clip(), coin);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace vorn::test
