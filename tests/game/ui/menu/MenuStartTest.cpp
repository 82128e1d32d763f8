// Starting play from the menu over the waiting level: the tap and the swipe with their thresholds on two screen
// widths, starting only once, the hardcore levels without the start surface, the "Level N" button, and what is
// shown before and after play starts (the menu, the in-play canvases, the wallet).
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"
#include "game/ui/hud/HeadersCanvas.h"
#include "game/ui/menu/MainMenu_NormalPlay_Button.h"
#include "game/ui/menu/MainMenu_TouchToStartArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/game/ui/menu/MenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

bool WalletShown() { return MoneyCanvas::Instance.get() && MoneyCanvas::Instance.get()->IsShown(); }

TEST(MenuStartTest, TheLevelOpensWithTheMenuOverItAndThePlayCanvasesHidden) {
    MenuScene scene;
    scene.Begin();
    EXPECT_EQ(scene.menuActives, 1);
    EXPECT_TRUE(MenuScene::Shown(scene.parts.menuCanvas));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.touchToStart));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.menuButtons));
    EXPECT_FALSE(MenuScene::Shown(scene.parts.panels));
    EXPECT_TRUE(WalletShown());
    // Hidden at the end of the first frame, after its children woke: the HUD is registered and ready.
    EXPECT_FALSE(MenuScene::Shown(scene.parts.inGame));
    EXPECT_NE(HeadersCanvas::Instance.get().get(), nullptr);
    EXPECT_EQ(scene.gameStarts, 0);
}

TEST(MenuStartTest, ATapStartsPlayOnceAndSwapsTheMenuForThePlayCanvases) {
    MenuScene scene;
    scene.Begin();
    scene.Tap(scene.ScreenCentre());
    EXPECT_EQ(scene.gameStarts, 1);
    EXPECT_FALSE(MenuScene::Shown(scene.parts.menuCanvas));
    EXPECT_FALSE(MenuScene::Shown(scene.parts.touchToStart));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.inGame));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.hud));
    EXPECT_FALSE(WalletShown());

    scene.Tap(scene.ScreenCentre());
    scene.Drag(scene.ScreenCentre(), {400, 0});
    EXPECT_EQ(scene.gameStarts, 1);
    scene.world.RunFor(1);
    EXPECT_TRUE(MenuScene::Shown(scene.parts.inGame));  // stays for the whole of play
}

TEST(MenuStartTest, ASwipeStartsPlayOnlyPastOneHundredReferencePixels) {
    struct Case {
        int width, height;
        eng::Vec2 drag;
        bool starts;
    };
    const std::vector<Case> cases = {
        {1080, 1920, {100, 0}, false},  // ratio 1: exactly 100 pixels is not enough
        {1080, 1920, {101, 0}, true},
        {1080, 1920, {0, -101}, true},  // any direction
        {1080, 1920, {71, 71}, true},   // 100.4 pixels along the diagonal
        {540, 960, {101, 0}, false},    // ratio 2: 101 screen pixels are only half the way
        {540, 960, {200, 0}, false},
        {540, 960, {201, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, drag " << c.drag.x << "," << c.drag.y);
        MenuScene scene(MenuSetup().Screen(c.width, c.height));
        scene.Begin();
        ASSERT_FLOAT_EQ(CanvasRatio::ratioX, 1080.0f / static_cast<float>(c.width));
        scene.Drag(scene.ScreenCentre(), c.drag);
        EXPECT_EQ(scene.gameStarts, c.starts ? 1 : 0);
        EXPECT_EQ(MenuScene::Shown(scene.parts.menuCanvas), !c.starts);
    }
}

TEST(MenuStartTest, ATapAndALongDragInOneGestureStartPlayOnce) {
    MenuScene scene;
    scene.Begin();
    auto* area = scene.parts.touchToStart->GetComponent<MainMenu_TouchToStartArea>();
    const eng::Vec2 from = scene.ScreenCentre();
    scene.Press(from);
    scene.Move(from + eng::Vec2(150, 0));  // past the threshold: play starts mid-drag
    scene.Move(from + eng::Vec2(450, 0));
    scene.Release(from + eng::Vec2(450, 0));
    EXPECT_EQ(scene.gameStarts, 1);
    EXPECT_TRUE(area->isEventFired);
    // The same gesture read as a tap as well, however the events arrive.
    area->OnPointerClick({});
    eng::PointerEventData far;
    far.position = from + eng::Vec2(900, 0);
    area->OnDrag(far);
    EXPECT_EQ(scene.gameStarts, 1);
}

TEST(MenuStartTest, ATouchBeforeTheSceneHasBegunDoesNotStartPlay) {
    MenuScene scene;
    // The scene is built and awake but no Start has run: the menu has not announced itself yet.
    auto* area = scene.parts.touchToStart->GetComponent<MainMenu_TouchToStartArea>();
    area->OnPointerClick({});
    scene.Begin();
    EXPECT_EQ(scene.gameStarts, 0);
    EXPECT_EQ(scene.menuActives, 1);
    EXPECT_TRUE(MenuScene::Shown(scene.parts.touchToStart));
    scene.Tap(scene.ScreenCentre());
    EXPECT_EQ(scene.gameStarts, 1);
}

TEST(MenuStartTest, PlayStartedWithinTheFirstFrameKeepsThePlayCanvasesShown) {
    MenuScene scene;
    EventManager::Fire_onGameStart();  // a level that starts play by itself, as early as it can
    scene.Begin();
    EXPECT_TRUE(MenuScene::Shown(scene.parts.inGame));
    EXPECT_FALSE(MenuScene::Shown(scene.parts.menuCanvas));
}

// From the hardcore challenge's level on, the challenge's entry takes the start surface's place, and the regular
// level starts from its play button.
TEST(MenuStartTest, TheHardcoreLevelsStartFromThePlayButtonInsteadOfTheSurface) {
    struct Case {
        bool hardcoreActive;
        int level, minLevel;
        bool shown;
    };
    const std::vector<Case> cases = {
        {false, 9, 4, true},  // the mode is off: every level starts by touch
        {true, 3, 4, true},
        {true, 4, 4, false},  // from the minimum level on, the hardcore canvas takes over
        {true, 7, 4, false},
        {true, 7, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.hardcoreActive << " level " << c.level << " min "
                                        << c.minLevel);
        MenuScene scene(MenuSetup().Before([&] {
            eng::Prefs::SetInt("RegularLevelId", c.level);
            sdk::RemoteConfigService::SetOverrides({{"B_HARDCORE_MODE_ACTIVE", c.hardcoreActive ? "true" : "false"},
                                                    {"I_HARDCORE_MODE_MIN_LEVEL", std::to_string(c.minLevel)}});
        }));
        scene.Begin();
        EXPECT_EQ(MenuScene::Shown(scene.parts.touchToStart), c.shown);
        EXPECT_EQ(MenuScene::Shown(scene.parts.hardcoreEntry), !c.shown);
        scene.Tap(scene.ScreenCentre());
        EXPECT_EQ(scene.gameStarts, c.shown ? 1 : 0);
        if (c.shown) continue;
        const auto* button = scene.parts.hardcoreEntry->GetComponentInChildren<MainMenu_NormalPlay_Button>();
        ASSERT_NE(button, nullptr);
        const eng::Ref<eng::GameObject> play(&button->gameObject());
        const auto* label = play->GetComponentInChildren<eng::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "Level " + std::to_string(c.level));
        scene.Tap(play);
        EXPECT_EQ(scene.gameStarts, 1);
        EXPECT_FALSE(MenuScene::Shown(scene.parts.hardcoreEntry));
    }
}

TEST(MenuStartTest, ThePlayButtonNamesTheLevelAndStartsPlay) {
    LevelShellOptions options;
    options.touchToStart = false;
    options.playButton = true;
    MenuScene scene(MenuSetup().Options(options).Before([] { eng::Prefs::SetInt("RegularLevelId", 7); }));
    scene.Begin();
    ASSERT_TRUE(MenuScene::Shown(scene.parts.playButton));
    EXPECT_FALSE(scene.parts.touchToStart);
    const auto* label = scene.parts.playButton->GetComponentInChildren<eng::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Level 7");

    scene.Tap(scene.ScreenCentre());  // no start surface: a tap beside the button does nothing
    EXPECT_EQ(scene.gameStarts, 0);
    scene.Tap(scene.parts.playButton);
    EXPECT_EQ(scene.gameStarts, 1);
    EXPECT_FALSE(MenuScene::Shown(scene.parts.menuCanvas));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.inGame));
}

TEST(MenuStartTest, TheRatingPromptHidesTheMenuUntilItCloses) {
    MenuScene scene;
    scene.Begin();
    EventManager::Fire_onRatingPopup();
    EXPECT_FALSE(MenuScene::Shown(scene.parts.menuCanvas));
    scene.Tap(scene.ScreenCentre());
    EXPECT_EQ(scene.gameStarts, 0);
    EventManager::Fire_onRatingPopupClose();
    EXPECT_TRUE(MenuScene::Shown(scene.parts.menuCanvas));
    scene.world.Step();
    scene.Tap(scene.ScreenCentre());
    EXPECT_EQ(scene.gameStarts, 1);
}

}  // namespace
}  // namespace vorn::test
