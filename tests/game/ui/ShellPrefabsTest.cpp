// The shell's overlay templates: each one wires its components, stays on screen on common phone shapes, keeps its
// labels readable and never takes a touch meant for aiming or the menus.
#include "content/prefabs/ShellPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"
#include "game/ui/hud/ActionTextPanel.h"
#include "game/ui/hud/AmmoCounter.h"
#include "game/ui/hud/HeadersCanvas.h"
#include "game/ui/hud/KillCountArea.h"
#include "game/ui/hud/KillCounter.h"
#include "game/ui/wallet/MoneyArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "game/ui/hud/TimerText.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Spawns the shell's overlay templates by name into a test world and inspects the resulting
// objects. The fixture registers the templates, and Spawn instantiates one and steps a frame, so
// components and rectangles can be read straight away. Tests of behaviour then fire EventManager
// events, as the game would, and look at the texts, visibility and animations that follow. The
// last two tests sweep over several templates and check each graphic or label found under their
// roots, hidden ones included.
class ShellPrefabsTest : public testing::Test {
protected:
    // Members are constructed before this body runs, so the world already exists when the
    // templates are registered.
    ShellPrefabsTest() { ShellPrefabs::Register(); }

    eng::GameObject* Spawn(std::string_view name) {
        eng::GameObject* go = eng::Instantiate(name);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing template
        // is reported here and callers that need to stop check the pointer themselves.
        EXPECT_NE(go, nullptr) << name;
        world.Step();  // one UI pass lays the rectangles out
        return go;
    }

    TestWorld world;
};

TEST_F(ShellPrefabsTest, TheWalletShowsTheStoredBalanceBesideACoin) {
    // Stored before the canvas is spawned: no coin event is fired in this test, so the text has to
    // come from the saved balance.
    eng::Prefs::SetInt("CoinCount", 2480);
    eng::GameObject* root = Spawn(ShellPrefabs::kMoneyCanvasName);
    ASSERT_NE(root, nullptr);
    MoneyCanvas* wallet = root->GetComponent<MoneyCanvas>();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(MoneyCanvas::Instance.get().get(), wallet);
    EXPECT_EQ(root->GetComponent<eng::Canvas>()->sortingOrder, ShellPrefabs::kMoneySortingOrder);
    ASSERT_NE(wallet->MoneyIcon(), nullptr);
    const auto* coin = wallet->MoneyIcon()->GetComponent<eng::Image>();
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->sprite, nullptr);

    MoneyArea* area = MoneyArea::Instance.get().get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->countText->text, "2480");
    EXPECT_NE(area->getAnimation->GetClip(ShellPrefabs::kBumpClip), nullptr);
    EXPECT_TRUE(wallet->IsShown());
}

TEST_F(ShellPrefabsTest, TheHudWiresEveryPiece) {
    eng::GameObject* root = Spawn(ShellPrefabs::kHUDName);
    ASSERT_NE(root, nullptr);
    auto* headers = root->GetComponent<HeadersCanvas>();
    ASSERT_NE(headers, nullptr);
    // Looked up in the registry, because a filled-in field alone would not prove that the header
    // template was registered.
    EXPECT_TRUE(eng::Prefabs::Has(headers->headerPrefab));
    auto* words = root->GetComponentInChildren<ActionTextPanel>(true);
    ASSERT_NE(words, nullptr);
    EXPECT_NE(words->actionTextAnimComp.get(), nullptr);
    EXPECT_NE(words->infoTextAnimComp.get(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<AmmoCounter>(true)->ammoText.get(), nullptr);
    // The true argument extends the search to inactive objects; the score is switched off at
    // first, as the check below shows, and would otherwise be missed.
    auto* score = root->GetComponentInChildren<KillCounter>(true);
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->gameObject().activeSelf());
    EXPECT_EQ(score->killCounterText->text, "Score: 0");
    EXPECT_NE(root->GetComponentInChildren<KillCountArea>(true)->countTex.get(), nullptr);
}

// The labels are drawn only while their animation plays: the words come and go by themselves.
TEST_F(ShellPrefabsTest, HudWordsAppearForTheirAnimationThenGo) {
    eng::GameObject* root = Spawn(ShellPrefabs::kHUDName);
    auto* words = root->GetComponentInChildren<ActionTextPanel>(true);
    eng::Text* action = words->actionText.get();
    eng::Text* info = words->infoText.get();
    // Visibility is carried by the enabled flag of the text component, so that is what is read
    // here, not whether the object is active.
    EXPECT_FALSE(action->enabled());
    EXPECT_FALSE(info->enabled());

    EventManager::Fire_onActionText("KILL THEM ALL!");
    EventManager::Fire_onInfoText("Player 101 Eliminated");
    world.Step(10);
    EXPECT_TRUE(action->enabled());
    EXPECT_TRUE(info->enabled());
    EXPECT_EQ(action->text, "KILL THEM ALL!");
    // Long enough for both animations to run out. Nothing else is fired meanwhile, so the words
    // must vanish without a closing event, and a looping clip would fail the last check.
    world.RunFor(3);
    EXPECT_FALSE(action->enabled());
    EXPECT_FALSE(info->enabled());
    EXPECT_FALSE(words->actionTextAnimComp->isPlaying());
}

TEST_F(ShellPrefabsTest, KillsRequiredStayInvisibleUntilACountArrives) {
    eng::GameObject* root = Spawn(ShellPrefabs::kHUDName);
    auto* area = root->GetComponentInChildren<KillCountArea>(true);
    const std::vector<eng::Graphic*> graphics = area->gameObject().GetComponentsInChildren<eng::Graphic>(true);
    // With an empty list both loops below would pass without checking anything.
    ASSERT_FALSE(graphics.empty());
    for (const eng::Graphic* g : graphics) EXPECT_FALSE(g->enabled());
    EventManager::Fire_onTargetKillCountChange(15);
    world.RunFor(1);
    EXPECT_EQ(area->countTex->text, "15");
    // These are the same components that were read as disabled above, so the count has to reveal
    // the existing graphics and not build new ones.
    for (const eng::Graphic* g : graphics) EXPECT_TRUE(g->enabled()) << g->gameObject().name();
}

TEST_F(ShellPrefabsTest, TheTimerIsWiredAndHiddenUntilATimerStarts) {
    eng::GameObject* root = Spawn(ShellPrefabs::kTimerTextName);
    ASSERT_NE(root, nullptr);
    auto* timer = root->GetComponentInChildren<TimerText>(true);
    ASSERT_NE(timer, nullptr);
    // Both clips are dereferenced right below, so the test stops here if either is missing.
    ASSERT_TRUE(timer->regularTick && timer->warningTick);
    EXPECT_EQ(timer->regularTick->name(), ShellPrefabs::kRegularTickClip);
    EXPECT_EQ(timer->warningTick->name(), ShellPrefabs::kWarningTickClip);
    EXPECT_FALSE(timer->timerText->gameObject().activeSelf());
    EventManager::Fire_onTimerSetActive(true);
    // A tick of 5 already falls in the warning range, so the warning clip must be the one playing.
    // No frame is stepped before the checks: the timer has to react within the event calls.
    EventManager::Fire_onTimerTick(5);
    EXPECT_TRUE(timer->timerText->gameObject().activeInHierarchy());
    EXPECT_TRUE(timer->anim->IsPlaying(ShellPrefabs::kWarningTickClip));
}

TEST_F(ShellPrefabsTest, OverlaysNeverTakeTouchesAndKeepLabelsReadable) {
    for (std::string_view name : {ShellPrefabs::kMoneyCanvasName, ShellPrefabs::kHUDName, ShellPrefabs::kTimerTextName,
                                  ShellPrefabs::kTargetHeaderName, ShellPrefabs::kCoinIconName}) {
        SCOPED_TRACE(name);
        // Earlier overlays stay in the world as the loop goes on, so the checks search only under
        // the root just spawned.
        eng::GameObject* root = Spawn(name);
        ASSERT_NE(root, nullptr);
        const std::vector<eng::Graphic*> graphics = root->GetComponentsInChildren<eng::Graphic>(true);
        EXPECT_FALSE(graphics.empty());
        // A single graphic left as a raycast target could swallow a press within its rectangle, so
        // the flag must be off on decorations as well as on labels.
        for (const eng::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->gameObject().name();
        for (const eng::Text* t : root->GetComponentsInChildren<eng::Text>(true)) {
            EXPECT_GE(t->fontSize, 36) << t->gameObject().name() << ": too small on a phone";
        }
    }
}

// Every drawn rectangle lies inside the screen, whatever the phone's shape.
TEST_F(ShellPrefabsTest, OverlaysFitOnCommonPhoneScreens) {
    // Local to this test and separate from the engine's own Screen, which is why the call that
    // sets the size below is qualified with eng.
    struct Screen { int width, height; };
    // Three of these are 9:16 at different resolutions; 1080 x 2400 is 9:20 and 1242 x 2688 is
    // nearly as tall, which tries layouts that fit only the shorter shape.
    const std::vector<Screen> screens{{540, 960}, {1080, 1920}, {1080, 2400}, {720, 1280}, {1242, 2688}};
    // Spawned once and kept through all the sizes, so the same overlays must adapt to a changed
    // screen and not merely fit when created.
    std::vector<eng::GameObject*> roots;
    for (std::string_view name : {ShellPrefabs::kMoneyCanvasName, ShellPrefabs::kHUDName,
                                  ShellPrefabs::kTimerTextName}) {
        roots.push_back(Spawn(name));
    }
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        eng::Screen::SetSize(s.width, s.height);
        // Rectangles are laid out during a frame; without this step the checks would still see
        // those of the previous size.
        world.Step();
        for (eng::GameObject* root : roots) {
            for (const eng::Graphic* g : root->GetComponentsInChildren<eng::Graphic>(true)) {
                const eng::UiRect r = g->rectTransform().screenRect();
                // Half a pixel of slack absorbs rounding in the layout: on a 1080-wide screen x
                // may run from -0.5 to 1080.5.
                EXPECT_GE(r.min.x, -0.5f) << g->gameObject().name();
                EXPECT_GE(r.min.y, -0.5f) << g->gameObject().name();
                EXPECT_LE(r.max.x, s.width + 0.5f) << g->gameObject().name();
                EXPECT_LE(r.max.y, s.height + 0.5f) << g->gameObject().name();
            }
        }
    }
}

}  // namespace
}  // namespace vorn::test
