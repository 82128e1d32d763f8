// The tap table: a row finds what may be tapped on its screen, only where a finger would reach it, and the bot
// taps it once with a press and a release on the same spot.
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/TapTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {

// Stand-ins for a game screen's marker component.
class RewardScreen : public eng::Component {};
// A second marker type lets one table hold two rows that match different screens.
class OtherScreen : public eng::Component {};

namespace {

using app::TapTable;

// A 540 x 960 screen shows the 1080 x 1920 layout at half size.
constexpr float kHalf = 0.5f;

// A full-screen reward screen with a next button, in a world of its own.
struct RewardUi {
    // The tree is canvas, then the full-screen Reward, then Next inside it, so hiding Reward hides
    // the button too. The closing step runs a frame over the new tree. A test that adds objects
    // later has to step again before it asks the table.
    RewardUi() {
        // ButtonCentre and the expected centre (270, 480) hold only at this size.
        eng::Screen::SetSize(540, 960);
        eng::GameObject* canvasGo = eng::GameObject::Create("Canvas");
        canvasGo->AddComponent<eng::CanvasScaler>();
        canvasGo->AddComponent<eng::Canvas>();
        canvas = &canvasGo->transform();
        eng::GameObject* screenGo = eng::GameObject::Create("Reward", canvas);
        eng::RectTransform::Of(*screenGo).Stretch();
        screenImage = screenGo->AddComponent<eng::Image>();
        screen = screenGo->AddComponent<RewardScreen>();
        // Next spans 340 to 740 across and 200 to 360 up in layout units, which is 170 to 370 by
        // 100 to 180 in screen pixels.
        button = Place("Next", *screenGo, {340, 200}, {400, 160})->AddComponent<eng::Button>();
        // The listener keeps a pointer to this object, so a RewardUi must stay where it was built.
        button->onClick.Add([this] { ++clicks; });
        world.Step();
    }

    // With anchors and pivot all at zero, min is the offset of the new rectangle's corner from the
    // parent's corner, in layout units. The Image gives the object a surface that touches can hit,
    // which is what makes an overlay block the button.
    static eng::GameObject* Place(const std::string& name, eng::GameObject& parent, eng::Vec2 min, eng::Vec2 size) {
        eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
        eng::RectTransform::Of(*go).Set({0, 0}, {0, 0}, {0, 0}, min, size);
        go->AddComponent<eng::Image>();
        return go;
    }

    // Corner plus half the size gives (540, 280) in the layout, so (270, 140) on the screen.
    static eng::Vec2 ButtonCentre() { return eng::Vec2(340 + 200, 200 + 80) * kHalf; }

    // Declared first, so it exists before the constructor body creates objects and outlives the
    // plain pointers below, which own nothing.
    TestWorld world;
    eng::Transform* canvas = nullptr;
    eng::Image* screenImage = nullptr;
    RewardScreen* screen = nullptr;
    eng::Button* button = nullptr;
    int clicks = 0;
};

TEST(TapTable, ARowTapsOnlyWhatAFingerCanReach) {
    struct Case {
        const char* name;
        std::function<void(RewardUi&)> arrange;
        TapTable::Action action;
        // Empty means the row must find nothing to tap.
        std::optional<eng::Vec2> expected;
    };
    const std::vector<Case> cases = {
        {"the button of a shown screen", [](RewardUi&) {}, TapTable::Action::TapButton, RewardUi::ButtonCentre()},
        {"a hidden screen", [](RewardUi& t) { t.screen->gameObject().SetActive(false); },
         TapTable::Action::TapButton, std::nullopt},
        {"a button that is not interactable", [](RewardUi& t) { t.button->interactable = false; },
         TapTable::Action::TapButton, std::nullopt},
        {"a hidden button", [](RewardUi& t) { t.button->gameObject().SetActive(false); },
         TapTable::Action::TapButton, std::nullopt},
        {"a button under an overlay",
         [](RewardUi& t) { RewardUi::Place("Overlay", t.screen->gameObject(), {0, 0}, {1080, 1920}); },
         TapTable::Action::TapButton, std::nullopt},
        {"a button under a picture that lets touches through",
         [](RewardUi& t) {
             // The same rectangle as the overlay above, differing only in this flag, so the flag
             // and not the mere presence of a picture decides whether the button is blocked.
             RewardUi::Place("Glow", t.screen->gameObject(), {0, 0}, {1080, 1920})->GetComponent<eng::Image>()->raycastTarget =
                 false;
         },
         TapTable::Action::TapButton, RewardUi::ButtonCentre()},
        {"the screen's own area", [](RewardUi&) {}, TapTable::Action::TapArea, eng::Vec2(270, 480)},
        {"an area that takes no touches", [](RewardUi& t) { t.screenImage->raycastTarget = false; },
         TapTable::Action::TapArea, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps one arrangement from leaking into the next.
        RewardUi ui;
        c.arrange(ui);
        ui.world.Step();
        const std::optional<eng::Vec2> point = TapTable::PointFor(*ui.screen, c.action);
        // This has to stop the test on a mismatch, because the lines below read the expected point
        // whenever a point was found.
        ASSERT_EQ(point.has_value(), c.expected.has_value());
        if (point) {
            EXPECT_NEAR(point->x, c.expected->x, 0.5f);
            EXPECT_NEAR(point->y, c.expected->y, 0.5f);
        }
    }
}

TEST(TapTable, AnAreaWithItsCentreCoveredIsTappedBesideTheCover) {
    RewardUi ui;
    // A banner across the middle, as a title over a touch-to-start surface.
    RewardUi::Place("Banner", ui.canvas->gameObject(), {0, 760}, {1080, 400});
    ui.world.Step();
    const std::optional<eng::Vec2> point = TapTable::PointFor(*ui.screen, TapTable::Action::TapArea);
    ASSERT_TRUE(point);
    // The banner spans the full width, so the only way out is up or down. It covers 380 to 580 in
    // screen pixels, with the area's centre at 480 in the middle.
    EXPECT_TRUE(point->y < 760 * kHalf || point->y > 1160 * kHalf) << point->y;
    EXPECT_TRUE(TapTable::Reaches(ui.screen->gameObject(), *point));
}

TEST(TapTable, TheFirstRowWithSomethingToTapWins) {
    RewardUi ui;
    // Created after Reward under the same canvas, so it lies on top and covers the button.
    eng::GameObject* other = eng::GameObject::Create("Other", ui.canvas);
    eng::RectTransform::Of(*other).Stretch();
    other->AddComponent<eng::Image>();
    other->AddComponent<OtherScreen>();
    ui.world.Step();
    // The other screen lies over the reward screen, so only its own area can be reached.
    const std::vector<TapTable::Row> rows = {
        TapTable::Row::For<RewardScreen>("RewardScreen", TapTable::Action::TapButton),
        TapTable::Row::For<OtherScreen>("OtherScreen", TapTable::Action::TapArea),
    };
    std::optional<TapTable::Tap> tap = TapTable::Find(ui.world.world().activeScene(), rows);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name, "OtherScreen");
    // No step follows, so the next Find must notice the hidden screen at once.
    other->SetActive(false);
    tap = TapTable::Find(ui.world.world().activeScene(), rows);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name, "RewardScreen");
}

TEST(TapTable, TheBotClicksTheButtonOnceAndMovesOn) {
    RewardUi ui;
    std::vector<eng::PointerEvent> pushed;
    app::AutoplayOptions options;
    options.taps = {TapTable::Row::For<RewardScreen>("RewardScreen", TapTable::Action::TapButton)};
    // Recording comes with forwarding: without the push to the engine's input the button would get
    // no click, and the screen would stay up.
    options.input = [&](const eng::PointerEvent& e) {
        pushed.push_back(e);
        eng::Input::PushPointer(e);
    };
    // The click leads on: the screen goes away, as a reward screen's next button loads the next level.
    ui.button->onClick.Add([&ui] { ui.screen->gameObject().SetActive(false); });
    // Declared after the screen it plays on, so it is destroyed while that world still exists.
    app::AutoplayBot bot(options);
    bot.Attach(ui.world.world());
    // Two seconds leave time for an unwanted second tap to show up in the counts.
    ui.world.RunFor(2);
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_EQ(bot.counts().taps, 1);
    // Exactly two events rule out a move or a repeated tap, and make the two indexed reads below
    // valid.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].type, eng::PointerEvent::Type::Down);
    EXPECT_EQ(pushed[1].type, eng::PointerEvent::Type::Up);
    for (const eng::PointerEvent& e : pushed) {
        EXPECT_NEAR(e.position.x, RewardUi::ButtonCentre().x, 0.5f);
        EXPECT_NEAR(e.position.y, RewardUi::ButtonCentre().y, 0.5f);
    }
}

}  // namespace
}  // namespace vorn::test
