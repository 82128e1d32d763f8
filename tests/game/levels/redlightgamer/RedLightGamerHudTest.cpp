// What the contestant sees over the field, in the real scene: the light bar filling with the doll's song, the
// light words of the iOS builds (and nothing elsewhere), the touch-to-move hints that go with the first press,
// and the level timer's last seconds.
#include "tests/game/levels/redlightgamer/RedLightGamerRun.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/levels/redlight/LightBar.h"
#include "game/levels/redlight/LightStateText.h"
#include "game/levels/redlight/TouchToMoveAnim.h"
#include "game/levels/redlight/TouchToMoveIndicator.h"
#include "game/ui/hud/TimerText.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::test {
namespace {

// Hidden objects are searched too, since much of this HUD starts inactive. A missing one throws,
// which fails the test and lets callers use the reference without a null check.
template <class T>
T& Find() {
    T* found = eng::SceneManager::GetActiveScene().FindObjectOfType<T>(true);
    if (found == nullptr) throw std::runtime_error("not in the scene");
    return *found;
}

// Asks about the whole hierarchy, so an object that is active itself under a hidden canvas counts
// as not shown.
bool Shown(const eng::Component& c) { return c.gameObject().activeInHierarchy(); }

TEST(RedLightGamerHud, TheLightBarShowsFromTheFirstLightAndFillsRedAsTheSongRunsOut) {
    RedLightGamerRun run;
    auto& bar = Find<LightBar>();
    ASSERT_NE(bar.redBar, nullptr);
    run.world.RunFor(1.5);
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "hidden until the first light";
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.Step();
    EXPECT_TRUE(Shown(bar));
    EXPECT_TRUE(bar.anim->IsPlaying(RedLightGamerHud::kBarClip)) << "the change of light kicks the bar";
    EXPECT_LT(bar.redBar->fillAmount, 0.02f);
    // The fill is the share of the song already played, so half the turn time gives about 0.5. The
    // tolerance leaves room for the frame already stepped and for rounding to whole frames.
    run.world.RunFor(run.doll->turnTime() / 2);
    EXPECT_NEAR(bar.redBar->fillAmount, 0.5f, 0.02f);
    ASSERT_TRUE(run.RunToRed(1));
    EXPECT_NEAR(bar.redBar->fillAmount, 1.0f, 0.01f);
    EXPECT_TRUE(bar.anim->IsPlaying(RedLightGamerHud::kBarClip));
    run.world.RunFor(1);
    EXPECT_TRUE(Shown(bar)) << "it stays through red";
    ASSERT_TRUE(run.RunToGreen(2, 20));
    run.world.Step();
    EXPECT_LT(bar.redBar->fillAmount, 0.02f) << "empty again when green begins";
}

struct WordsCase {
    const char* name;
    bool iosTest;
};

class LightWords : public testing::TestWithParam<WordsCase> {};

// On the iOS builds: "RED LIGHT" from the doll's warning, "GREEN LIGHT" while green. Elsewhere neither, ever.
TEST_P(LightWords, ShowOnlyOnTheIOSBuilds) {
    const bool ios = GetParam().iosTest;
    RedLightGamerRun run({.seed = 1, .completeCount = 0, .remote = {}, .iosTest = ios, .author = {}});
    auto& words = Find<LightStateText>();
    ASSERT_NE(words.greenText, nullptr);
    ASSERT_NE(words.redText, nullptr);
    const auto green = [&] { return Shown(*words.greenText); };
    const auto red = [&] { return Shown(*words.redText); };
    int greenFrames = 0, redFrames = 0;
    // Steps frame by frame and counts the frames in which each word is visible, so a word that
    // flashes up for a single frame is still caught. Only frames stepped through here are counted,
    // not those passed in RunToGreen or RunToRed.
    const auto watch = [&](double seconds) {
        const double until = eng::Time::time() + seconds;
        while (eng::Time::time() < until) {
            run.world.Step();
            greenFrames += green();
            redFrames += red();
        }
    };
    watch(1);
    EXPECT_FALSE(green() || red()) << "nothing before the first light";
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.Step();
    EXPECT_EQ(green(), ios);
    EXPECT_FALSE(red());
    // Waits for the doll's warning, which comes while the light is still green, and so before
    // RunToRed(1) is met.
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.prepares.empty(); }, 10));
    EXPECT_EQ(red(), ios) << "red is announced before it comes";
    ASSERT_TRUE(run.RunToRed(1));
    EXPECT_FALSE(green());
    EXPECT_EQ(red(), ios);
    ASSERT_TRUE(run.RunToGreen(2, 20));
    // Checked without another step: the words must have changed by the end of the frame in which
    // the light was recorded.
    EXPECT_EQ(green(), ios);
    EXPECT_FALSE(red()) << "green takes the red words away";
    watch(2);
    if (!ios) {
        EXPECT_EQ(greenFrames, 0);
        EXPECT_EQ(redFrames, 0);
    } else {
        // Only green is required here, because the watched stretches are the second before any
        // light and the two seconds after the second green.
        EXPECT_GT(greenFrames, 0);
    }
}

// The name function makes the case name part of the test name, which is why the names are plain
// letters without spaces.
INSTANTIATE_TEST_SUITE_P(RedLightGamerHud, LightWords,
                         testing::Values(WordsCase{"AndroidBuild", false}, WordsCase{"IOSTest", true}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class When { BeforeAnyLight, DuringGreen, DuringRed };

struct HintCase {
    const char* name;
    When press;
    bool indicatorRetired;  // the ring heeds presses only from its first light on
};

class TouchToMoveHints : public testing::TestWithParam<HintCase> {};

// The hint and the ring follow different rules. Any first press finishes the hint, while the ring
// ignores presses made before its first light. Pressed before any light, the hint is done but the
// ring still appears on the first green and needs a second press; pressed during green or red,
// both are gone by the next green.
TEST_P(TouchToMoveHints, ShowOnGreenUntilTheFirstPress) {
    const HintCase& c = GetParam();
    RedLightGamerRun run;
    auto& hint = Find<TouchToMoveAnim>();
    auto& ring = Find<TouchToMoveIndicator>();
    EXPECT_FALSE(Shown(hint));
    EXPECT_FALSE(Shown(ring));
    if (c.press == When::BeforeAnyLight) {
        run.world.RunFor(1.2);  // play has started, the in-play canvases are up
        run.Press();
        run.Release();
    } else {
        ASSERT_TRUE(run.RunToGreen(1, 10));
        run.world.Step();
        EXPECT_TRUE(Shown(hint));
        EXPECT_TRUE(Shown(ring));
        ASSERT_TRUE(run.RunToRed(1));
        run.world.Step();
        EXPECT_FALSE(Shown(hint)) << "hidden on red";
        EXPECT_FALSE(Shown(ring));
        // The first green has already been used to see both shown, so the green case waits for the
        // second one, while the red case presses during the first red.
        if (c.press == When::DuringGreen) {
            ASSERT_TRUE(run.RunToGreen(2, 20));
        }
        run.world.Step();
        run.Press();
        run.Release();
    }
    EXPECT_TRUE(hint.indicateDone) << "any first press";
    EXPECT_EQ(ring.retired(), c.indicatorRetired);
    // Waits for the next green, whichever that is: the first after a press before any light, the
    // second after a press on red, the third after a press on green.
    ASSERT_TRUE(run.RunToGreen(static_cast<int>(run.records.greens.size()) + 1, 20));
    run.world.Step();
    EXPECT_FALSE(Shown(hint)) << "gone for good";
    EXPECT_EQ(Shown(ring), !c.indicatorRetired);
    if (!c.indicatorRetired) {
        run.Press();  // after its first light, a press retires it too
        EXPECT_TRUE(ring.retired());
        EXPECT_FALSE(Shown(ring));
    }
}

INSTANTIATE_TEST_SUITE_P(RedLightGamerHud, TouchToMoveHints,
                         testing::Values(HintCase{"PressedBeforeAnyLight", When::BeforeAnyLight, false},
                                         HintCase{"PressedDuringGreen", When::DuringGreen, true},
                                         HintCase{"PressedDuringRed", When::DuringRed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's own countdown reaching its last seconds: 00:06 still the regular beat, 00:05 the warning with a tick.
TEST(RedLightGamerHud, TheTimerWarnsWithATickFromFiveSecondsAndNotAtSix) {
    RedLightGamerRun run;
    // Set before the first light so that the countdown starts short and soon reaches the values
    // checked below.
    run.controller->gamerTime = 7;
    auto& timer = Find<TimerText>();
    ASSERT_NE(timer.timerText, nullptr);
    ASSERT_NE(timer.anim, nullptr);
    struct Case {
        int value;
        const char* text;
        // Points at the timer's own handle, so the clip is looked up when the case is checked.
        const eng::UIClipHandle* clip;
        int ticks;
    };
    // The cases follow the countdown and can't be reordered: each waits for the latest tick to
    // equal its value, and a value already passed does not come back.
    const std::vector<Case> cases = {
        {6, "00:06", &timer.regularTick, 0},
        {5, "00:05", &timer.warningTick, 1},
        {4, "00:04", &timer.warningTick, 1},
    };
    ASSERT_TRUE(run.RunToGreen(1, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Counted before the wait, so the difference below covers this case's tick alone: none on
        // reaching 6, one on reaching 5 and one more on reaching 4.
        const size_t sounds = run.records.tickSounds.size();
        ASSERT_TRUE(run.RunUntil([&] { return run.records.ticks.back().value == c.value; }, 2));
        EXPECT_EQ(timer.timerText->text, c.text);
        EXPECT_TRUE(timer.anim->IsPlaying((*c.clip)->name()));
        EXPECT_EQ(static_cast<int>(run.records.tickSounds.size() - sounds), c.ticks);
        EXPECT_TRUE(Shown(*timer.timerText));
        // The same colour is expected in all three cases, so the warning shows in the clip and the
        // sound and leaves the text's colour alone. The loop compares red, green, blue and alpha,
        // with 155 / 255 being about 0.608.
        const eng::Color teal{0, 155 / 255.0f, 155 / 255.0f, 1};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(timer.timerText->color[i], teal[i], 1e-6f);
    }
}

}  // namespace
}  // namespace vorn::test
