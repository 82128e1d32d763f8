// Coin flights into the wallet: the scatter-and-send flight of the reward screens and the one-per-frame flight of
// the level result, and a result paid into the shell's real wallet.
#include "content/prefabs/ShellPrefabs.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/wallet/MoneyArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "game/ui/wallet/UITools.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorn::test {
namespace {

using eng::Vec2;
using eng::Vec3;

// Exercises the two coin flights over simulated frames, using bare rectangles as wallets and a
// registered test icon as the coin. Send starts the scatter flight, whose icons live under the
// destination and report through the created list and the arrived counter. The other flight keeps
// its icons under a holder and releases them frame by frame. Tests step the world and find icons
// by name, hidden ones included, since landed icons are switched off and not destroyed. The last
// test joins a real credit, a flight and the counter's bump.
constexpr const char* kTestCoin = "TestFlightCoin";

class CoinFlightTest : public testing::Test {
protected:
    CoinFlightTest() {
        eng::Prefabs::Register(kTestCoin, [](eng::Transform* parent) {
            // The object must carry exactly this name, because Icons recognises flight icons by
            // it.
            eng::GameObject* go = eng::GameObject::Create(kTestCoin, parent);
            eng::RectTransform::Of(*go).SetSizeDelta({40, 40});
            return go;
        });
        ShellPrefabs::Register();
        // Keeps each clip sent through the event, so a test can check both how often a sound was
        // played and which one it was.
        EventManager::onSFX.Add([this](const eng::AudioClipPtr& clip) { sounds.push_back(clip); });
    }

    // A bare rectangle at a screen point (world positions of UI objects are pixels). Placed through its anchors,
    // which a rectangle outside any canvas keeps over a direct move made before its first layout.
    static eng::RectTransform& Rect(const char* name, Vec3 position) {
        eng::GameObject* go = eng::GameObject::Create(name);
        eng::RectTransform& rt = eng::RectTransform::Of(*go);
        rt.SetAnchoredPosition({position.x, position.y});
        // The anchored position holds just x and y; the depth reaches the rectangle through this
        // call.
        go->transform().SetPosition(position);
        return rt;
    }

    // Looks at direct children only and includes inactive ones, so icons that have landed are
    // still found. The pointers are borrowed and stay usable because landed icons are not
    // destroyed.
    static std::vector<eng::GameObject*> Icons(const eng::Transform& parent) {
        std::vector<eng::GameObject*> icons;
        for (int i = 0; i < parent.childCount(); ++i) {
            eng::GameObject& child = parent.GetChild(i)->gameObject();
            if (child.name() == kTestCoin) icons.push_back(&child);
        }
        return icons;
    }

    static int ActiveCount(const std::vector<eng::GameObject*>& icons) {
        int n = 0;
        // Reads each icon's own flag, so hiding a parent does not make its icons count as landed.
        for (const eng::GameObject* icon : icons) n += icon->activeSelf() ? 1 : 0;
        return n;
    }

    // Fixes everything about the scatter flight except destination, count, start and send time.
    // Each icon is added to created when it is made, and arrived goes up by one each time an icon
    // lands.
    void Send(eng::RectTransform& destination, int count, Vec3 from, float sendDuration = UITools::kSendDuration) {
        UITools::CreateAndSendToDestination(kTestCoin, &destination, count, from, nullptr, UITools::kScreenRadius,
                                            UITools::kFloatingDuration, UITools::kFloatEase, sendDuration,
                                            UITools::kSendEase, nullptr,
                                            [this](eng::RectTransform& icon) { created.push_back(&icon); },
                                            [this] { ++arrived; });
    }

    TestWorld world;
    std::vector<eng::AudioClipPtr> sounds;
    std::vector<eng::RectTransform*> created;
    int arrived = 0;
};

TEST_F(CoinFlightTest, CreateAndSendWithNoIconsDoesNothing) {
    eng::RectTransform& wallet = Rect("Wallet", {900, 1800, 0});
    // Zero and a negative count must behave alike: no icon, no creation callback and no arrival,
    // even after two seconds. Nothing is reset between the rounds, so the second would also expose
    // anything left by the first.
    for (int count : {0, -3}) {
        Send(wallet, count, {300, 400, 0});
        world.RunFor(2);
        EXPECT_TRUE(Icons(wallet.transform()).empty());
        EXPECT_TRUE(created.empty());
        EXPECT_EQ(arrived, 0);
    }
}

TEST_F(CoinFlightTest, CreateAndSendScattersEveryIconAroundTheStart) {
    const Vec3 start{300, 400, 0};
    const Vec3 walletAt{900, 1800, 0};
    eng::RectTransform& wallet = Rect("Wallet", walletAt);
    // With 1000 seconds for the send, the 0.02 s run past the scatter covers only a tiny part of
    // the way, so the positions read below are still the scatter points.
    constexpr float kSlowSend = 1000;  // the icons barely leave their scatter point afterwards
    Send(wallet, 5, start, kSlowSend);

    const std::vector<eng::GameObject*> icons = Icons(wallet.transform());
    ASSERT_EQ(icons.size(), 5u) << "all icons appear at once, under the destination";
    EXPECT_EQ(created.size(), 5u);
    // No frame has run yet, so the icons must stand on the start point itself, although their
    // parent is the wallet, far away at (900, 1800).
    for (const eng::GameObject* icon : icons) EXPECT_LT(glm::distance(icon->transform().position(), start), 1e-3f);

    // The scatter ends after the floating time, each icon within the radius of the start on the wallet's plane.
    world.RunFor(UITools::kFloatingDuration + 0.02);
    std::vector<Vec3> scattered;
    for (const eng::GameObject* icon : icons) {
        const Vec3 p = icon->transform().position();
        scattered.push_back(p);
        // The radius is checked in x and y only, with one pixel of slack for rounding and the
        // first moments of the send; depth has its own check.
        EXPECT_LE(glm::distance(Vec2(p), Vec2(start)), UITools::kScreenRadius + 1.0f);
        EXPECT_NEAR(p.z, walletAt.z, 1e-3f);
    }
    EXPECT_NE(scattered[0], scattered[1]) << "icons differ by their random scatter";
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(ActiveCount(icons), 5);
}

TEST_F(CoinFlightTest, CreateAndSendLandsEveryIconInTheWalletAndReportsEachArrival) {
    const Vec3 walletAt{900, 1800, 0};
    eng::RectTransform& wallet = Rect("Wallet", walletAt);
    Send(wallet, 5, {300, 400, 0});
    const std::vector<eng::GameObject*> icons = Icons(wallet.transform());
    ASSERT_EQ(icons.size(), 5u);
    // Stops 0.1 s before the flight is due to end. The 0.12 s run that follows goes 0.02 s past
    // the end, so the five icons must land within that short window and none earlier.
    world.RunFor(UITools::kFloatingDuration + UITools::kSendDuration - 0.1);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(ActiveCount(icons), 5);
    world.RunFor(0.12);
    EXPECT_EQ(arrived, 5) << "onOver once per arriving icon";
    EXPECT_EQ(ActiveCount(icons), 0) << "arrived icons are hidden";
    for (const eng::GameObject* icon : icons) {
        // Hiding instead of destroying is what lets the pointers collected before the flight be
        // read here.
        EXPECT_TRUE(icon->alive()) << "hidden, not destroyed";
        EXPECT_LT(glm::distance(icon->transform().position(), walletAt), 0.5f);
    }
}

TEST_F(CoinFlightTest, CreateAndSendFollowsAWalletThatMovedDuringTheScatter) {
    eng::RectTransform& wallet = Rect("Wallet", {900, 1800, 0});
    Send(wallet, 3, {300, 400, 0});
    world.RunFor(0.2);
    // About 806 pixels from the old place, so an icon sent to the remembered position could not
    // pass the half-pixel check.
    const Vec3 moved{100, 1700, 0};
    wallet.transform().SetPosition(moved);  // the icons are its children and move along; the target is read anew
    world.RunFor(UITools::kFloatingDuration + UITools::kSendDuration);
    // Also guards the loop below, which would pass without checking anything if no icon were
    // found.
    EXPECT_EQ(arrived, 3);
    for (const eng::GameObject* icon : Icons(wallet.transform())) {
        EXPECT_LT(glm::distance(icon->transform().position(), moved), 0.5f);
    }
}

TEST_F(CoinFlightTest, ScreenPointsMeetTheDestinationPlane) {
    struct Case { Vec3 planeAt; Vec2 screen; Vec3 expected; };
    const std::vector<Case> cases{
        {{0, 0, 0}, {120, 340}, {120, 340, 0}},
        {{50, 60, 25}, {10, 20}, {10, 20, 25}},  // an overlay maps straight through to the plane's depth
    };
    for (const Case& c : cases) {
        eng::RectTransform& plane = Rect("Plane", c.planeAt);
        const Vec3 p = UITools::ScreenPointToPlane(c.screen, plane.transform(), nullptr);
        EXPECT_LT(glm::distance(p, c.expected), 1e-3f);
    }
}

TEST_F(CoinFlightTest, SpawnAndSendPlaysTheSoundOnceEvenWithoutIcons) {
    eng::GameObject* holder = eng::GameObject::Create("Earnings");
    eng::RectTransform& target = Rect("Target", {500, 1700, 0});
    auto sound = std::make_shared<eng::AudioClip>("coin", 1, 48000, std::vector<float>(480, 0.1f));
    // The holder is passed twice, first as the object the flight runs on and then as the parent of
    // the icons, which is why Icons is asked about the holder and not the target.
    UITools::SpawnAndSendToPosition(holder->transform(), 0, &holder->transform(), kTestCoin, &target.transform(),
                                    sound, nullptr);
    // Five more frames would reveal a sound repeated per frame; the count of zero would reveal one
    // tied to the icons.
    world.Step(5);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], sound);
    EXPECT_TRUE(Icons(holder->transform()).empty());
}

TEST_F(CoinFlightTest, SpawnAndSendReleasesOneIconPerFrameAndHidesEachOnArrival) {
    CanvasRatio::ratioX = 0.5f;
    CanvasRatio::ratioY = 0.5f;
    eng::GameObject* holder = eng::GameObject::Create("Earnings");
    holder->transform().SetPosition({540, 700, 0});
    const Vec3 walletAt{950, 1850, 0};
    eng::RectTransform& target = Rect("Target", walletAt);
    // Counts spawn callbacks, so the release rate is measured apart from the number of children
    // under the holder.
    int spawned = 0;
    UITools::SpawnAndSendToPosition(holder->transform(), 20, &holder->transform(), kTestCoin, &target.transform(),
                                    nullptr, [&](eng::GameObject&) { ++spawned; });
    EXPECT_EQ(spawned, 1) << "the first icon comes at once";
    // One icon at the call and one per frame after it: 1 + 4 = 5 here, and 15 more frames bring
    // the last of the 20.
    world.Step(4);
    EXPECT_EQ(spawned, 5);
    EXPECT_TRUE(sounds.empty()) << "no sound was given";

    // Each icon starts small near the source and rises before it flies.
    const std::vector<eng::GameObject*> early = Icons(holder->transform());
    const eng::Transform& first = early.front()->transform();
    EXPECT_LT(first.localScale().x, 1.25f);
    EXPECT_LT(glm::distance(Vec2(first.position()), Vec2(540, 700)), 160.0f);

    world.Step(15);
    EXPECT_EQ(spawned, 20);
    const std::vector<eng::GameObject*> icons = Icons(holder->transform());
    ASSERT_EQ(icons.size(), 20u);
    // Some icons must still be flying, otherwise the wait below would succeed at once and prove
    // nothing about the landing.
    EXPECT_GT(ActiveCount(icons), 0);
    ASSERT_TRUE(world.RunUntil([&] { return ActiveCount(icons) == 0; }, 5.0));
    for (const eng::GameObject* icon : icons) {
        // An icon may be hidden up to one pixel short of the target; the small addition absorbs
        // float rounding.
        EXPECT_LE(glm::distance(icon->transform().position(), walletAt), 1.0f + 1e-3f);
    }
}

TEST_F(CoinFlightTest, SpawnAndSendStopsWithItsHolder) {
    eng::GameObject* holder = eng::GameObject::Create("Earnings");
    eng::RectTransform& target = Rect("Target", {950, 1850, 0});
    UITools::SpawnAndSendToPosition(holder->transform(), 20, &holder->transform(), kTestCoin, &target.transform(),
                                    nullptr, nullptr);
    world.Step(3);
    // Three frames after the start there should be four icons. Without the stop, the next five
    // frames would add five more, so an unchanged count shows that the release ended with the
    // holder.
    const size_t before = Icons(holder->transform()).size();
    holder->SetActive(false);  // a hidden result screen stops its routines
    world.Step(5);
    EXPECT_EQ(Icons(holder->transform()).size(), before);
}

// The level result pays first, then flies coins into the shell's wallet and bumps the counter with the balance.
TEST_F(CoinFlightTest, AResultFlightEndsWithTheWalletShowingThePaidBalance) {
    // The balance must be stored before the shell is created, because the counter shows 75
    // straight after instantiation, with no frame or change event in between.
    eng::Prefs::SetInt("CoinCount", 75);
    eng::GameObject* shell = eng::Instantiate(ShellPrefabs::kMoneyCanvasName);
    ASSERT_NE(shell, nullptr);
    MoneyArea* area = MoneyArea::Instance.get().get();
    ASSERT_NE(area, nullptr);
    eng::Text* counter = area->countText.get();
    EXPECT_EQ(counter->text, "75");
    world.Step();

    const int reward = 5 * 53;
    // Credits 5 * 53 = 265 on top of 75, giving 340. The counter follows at once, so the flight
    // started below carries no money of its own.
    CoinManager::SetDeltaCoin(reward);
    EXPECT_EQ(counter->text, "340") << "the number changes when the coins are credited";

    eng::GameObject* earnings = eng::GameObject::Create("CoinEarningsArea");
    earnings->transform().SetPosition({540, 900, 0});
    eng::Transform& walletIcon = MoneyCanvas::Instance.get()->MoneyIcon()->transform();
    UITools::SpawnAndSendToPosition(earnings->transform(), 20, &earnings->transform(),
                                    std::string(ShellPrefabs::kCoinIconName), &walletIcon, nullptr, nullptr);
    std::vector<eng::GameObject*> icons;
    // The first icon comes with the call and 19 more need a frame each, so 20 frames are enough
    // for the whole set.
    world.Step(20);
    // Children are taken by index without a name check, as this flight uses the shell's coin
    // prefab and the new holder has no other children.
    for (int i = 0; i < earnings->transform().childCount(); ++i) {
        icons.push_back(&earnings->transform().GetChild(i)->gameObject());
    }
    ASSERT_EQ(icons.size(), 20u);
    ASSERT_TRUE(world.RunUntil([&] { return ActiveCount(icons) == 0; }, 5.0));

    // Fired by the test itself once the last icon is hidden. It passes the current balance, so the
    // text stays at 340 and the bump is what changes.
    EventManager::Fire_onCoinLerpAnimate(CoinManager::CoinCount());
    EXPECT_EQ(counter->text, "340");
    // Still 340 after the flight and the event, so the reward was stored once.
    EXPECT_EQ(eng::Prefs::GetInt("CoinCount"), 340);
    EXPECT_TRUE(area->getAnimation->IsPlaying(ShellPrefabs::kBumpClip));
}

}  // namespace
}  // namespace vorn::test
