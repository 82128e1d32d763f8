// The level timer display: mm:ss text, the colour of whose time runs, the warning below six seconds with its
// tick sound, and when it shows.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/core/EventManager.h"
#include "game/ui/hud/TimerText.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Checks the timer display by firing timer and level events and reading the text, the colour, the
// playing clip and the active flag at once, without stepping the world. The fixture wires an
// inactive object and then wakes it, after which the timer hides itself but goes on listening.
// Clips are told apart by name, so the names given here must match those the tests pass to
// IsPlaying.
eng::UIClipHandle Clip(const char* name) {
    auto clip = std::make_shared<eng::UIClip>(name);
    clip->Scale(eng::AnimationCurve::Linear(0, 1.2f, 0.5f, 1));
    return clip;
}

class TimerTextTest : public testing::Test {
protected:
    TimerTextTest() {
        // Stands in for the sound player: it counts the requests for a tick sound, so no audio is
        // needed.
        EventManager::onTimerTickSound.Add([this] { ++ticks; });
        go = eng::GameObject::Create("Timer");
        go->SetActive(false);
        text = go->AddComponent<eng::Text>();
        anim = go->AddComponent<eng::UIAnimation>();
        anim->playAutomatically = false;
        timer = go->AddComponent<TimerText>();
        // Both clips are set before the object is activated below, so the timer already has them
        // when it wakes.
        timer->regularTick = Clip("Regular");
        timer->warningTick = Clip("Warning");
        go->SetActive(true);
    }

    // Declared first, so the world exists before the constructor body creates objects in it.
    TestWorld world;
    eng::GameObject* go = nullptr;
    eng::Text* text = nullptr;
    eng::UIAnimation* anim = nullptr;
    TimerText* timer = nullptr;
    int ticks = 0;
};

// Minutes are padded to two digits but not cut: 75 is 1 minute and 15 seconds, while 6000 / 60
// gives 100 and so three digits. Negative input shows as zero.
TEST_F(TimerTextTest, FormatsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case { int seconds; const char* text; };
    const std::vector<Case> cases{
        {0, "00:00"}, {5, "00:05"}, {6, "00:06"}, {59, "00:59"}, {60, "01:00"},
        {75, "01:15"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}, {-3, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerText::Format(c.seconds), c.text) << c.seconds;
}

// The rows at 6 and 5 pin the boundary: six seconds is still regular, five already warns. Zero
// counts as a warning too.
TEST_F(TimerTextTest, BelowSixSecondsTheWarningPlaysWithATick) {
    struct Case { int timer; const char* clip; int ticks; };
    const std::vector<Case> cases{
        {35, "Regular", 0}, {6, "Regular", 0}, {5, "Warning", 1}, {1, "Warning", 1}, {0, "Warning", 1},
    };
    EventManager::Fire_onTimerSetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        // Reset for each row, so the expected number is the sounds asked for by that one tick and
        // not a running total.
        ticks = 0;
        EventManager::Fire_onTimerTick(c.timer);
        EXPECT_EQ(text->text, TimerText::Format(c.timer));
        EXPECT_TRUE(anim->IsPlaying(c.clip));
        EXPECT_EQ(ticks, c.ticks);
    }
}

// The rows depend on their order, because a Vorn change keeps the colour of the row before it: it
// is checked once after Gamer and once after Player.
TEST_F(TimerTextTest, TheColourTellsWhoseTimeRuns) {
    struct Case { Team team; eng::Color colour; };
    const eng::Color gamer{0, 155 / 255.0f, 155 / 255.0f, 1};
    const eng::Color player{220 / 255.0f, 39 / 255.0f, 114 / 255.0f, 1};
    const std::vector<Case> cases{
        {Team::Gamer, gamer}, {Team::Vorn, gamer},  // the guards' own team changes nothing
        {Team::Player, player}, {Team::Vorn, player}, {Team::Gamer, gamer},
    };
    for (const Case& c : cases) {
        EventManager::Fire_onTimerTypeChange(c.team);
        // The channels are compared one by one with a small tolerance, since values such as 155 /
        // 255 have no exact float form.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(text->color[i], c.colour[i], 1e-6f) << static_cast<int>(c.team);
    }
}

TEST_F(TimerTextTest, ShownOnlyWhileATimerIsActiveAndHiddenByAFailure) {
    EXPECT_FALSE(go->activeSelf()) << "hidden until a timer starts";
    EventManager::Fire_onTimerSetActive(true);
    EXPECT_TRUE(go->activeSelf());
    // The first flag says whether the level was won: true leaves the timer as it is, false hides
    // it.
    EventManager::Fire_onLevelCompleted({true, false});
    EXPECT_TRUE(go->activeSelf()) << "a win leaves it to the timer switches";
    EventManager::Fire_onTimerSetActive(false);
    EXPECT_FALSE(go->activeSelf());
    // Shown again first, so that the hiding below can come only from the failure.
    EventManager::Fire_onTimerSetActive(true);
    EventManager::Fire_onLevelCompleted({false, false});
    EXPECT_FALSE(go->activeSelf());
}

// The object has been inactive since it woke, so the text can change only if the handler stays
// registered while hidden. Otherwise the timer would appear with an old time.
TEST_F(TimerTextTest, TicksWhileHiddenStillUpdateTheText) {
    EventManager::Fire_onTimerTick(42);
    EXPECT_EQ(text->text, "00:42");
    EventManager::Fire_onTimerSetActive(true);
    EXPECT_EQ(text->text, "00:42");
}

}  // namespace
}  // namespace vorn::test
