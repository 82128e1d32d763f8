// The wallet: the stored balance with its credit, guarded debit and change event, and the widgets that follow it
// (the counter, the canvas's show/hide rules, the result-only panels).
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/core/EventManager.h"
#include "game/core/PanelType.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/wallet/CoinPanel.h"
#include "game/ui/wallet/MoneyArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "game/ui/wallet/MoneyPanel.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace vorn::test {
namespace {

// Checks the stored coin balance and the widgets that follow it. This fixture records change
// events as pairs of delta and final balance, while Store writes the key directly, so a test can
// set up a balance without an event. The derived fixture builds a canvas with a counter below it,
// and its tests fire game events and read back text, visibility and animation. Credits and debits
// go through CoinManager, whose change event is what moves the counter.
class WalletTest : public testing::Test {
protected:
    WalletTest() {
        EventManager::onCoinChanged.Add([this](int delta, int finalCount) { changes.emplace_back(delta, finalCount); });
    }

    static void Store(int coins) { eng::Prefs::SetInt("CoinCount", coins); }

    TestWorld world;
    std::vector<std::pair<int, int>> changes;
};

TEST_F(WalletTest, AFreshInstallHoldsNoCoins) {
    // Reading comes first on purpose: the key must still be absent afterwards, so asking for the
    // balance must not write a default zero.
    EXPECT_EQ(CoinManager::CoinCount(), 0);
    EXPECT_FALSE(eng::Prefs::HasKey("CoinCount"));
}

TEST_F(WalletTest, SetDeltaCoinStoresTheSumAndReportsTheStoredBalance) {
    struct Case { int start; int delta; int expected; };
    const std::vector<Case> cases{
        {0, 250, 250},
        {120, -20, 100},
        {10, -30, -20},  // nothing clamps: spending paths check first
        {55, 0, 55},     // a zero change is still announced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        Store(c.start);
        // Each case must produce exactly one event of its own, so those of the previous case are
        // dropped first.
        changes.clear();
        CoinManager::SetDeltaCoin(c.delta);
        // The fallback of -999 matches no expected balance, so a key that was never written cannot
        // pass as a stored result.
        EXPECT_EQ(eng::Prefs::GetInt("CoinCount", -999), c.expected);
        EXPECT_EQ(CoinManager::CoinCount(), c.expected);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], std::make_pair(c.delta, c.expected));
    }
}

TEST_F(WalletTest, TheBalanceIsReadFromTheStoreAtEveryUse) {
    Store(40);
    EXPECT_EQ(CoinManager::CoinCount(), 40);
    Store(7);  // someone else wrote the key
    // 7 + 3 gives 10; a balance remembered from the first read would have given 43.
    CoinManager::SetDeltaCoin(3);
    EXPECT_EQ(CoinManager::CoinCount(), 10);
}

TEST_F(WalletTest, DescreaseCoinRefusesMoreThanTheBalance) {
    struct Case { int balance; int price; bool taken; int left; };
    const std::vector<Case> cases{
        {100, 100, true, 0},   // exactly the balance
        {99, 100, false, 99},  // one short
        {500, 120, true, 380},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " from " << c.balance);
        Store(c.balance);
        changes.clear();
        EXPECT_EQ(CoinManager::DescreaseCoin(c.price), c.taken);
        // Checked for refusals too: 99 coins against a price of 100 must leave 99, with no partial
        // debit.
        EXPECT_EQ(CoinManager::CoinCount(), c.left);
        if (c.taken) {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0], std::make_pair(-c.price, c.left));
        } else {
            EXPECT_TRUE(changes.empty()) << "a refused debit fires nothing";
        }
    }
}

TEST_F(WalletTest, ExtremeSumsWrapLikeTheStoredIntegerInsteadOfOverflowing) {
    Store(INT_MAX);
    // Signed overflow is undefined in C++, so the sum must be formed in a way that wraps: INT_MAX
    // + 1 becomes INT_MIN.
    CoinManager::SetDeltaCoin(1);
    EXPECT_EQ(CoinManager::CoinCount(), INT_MIN);
    Store(0);
    // The debit is accepted because a balance of 0 is not below INT_MIN. The negated price does
    // not fit an int and wraps back to INT_MIN, so that is also the final balance.
    EXPECT_TRUE(CoinManager::DescreaseCoin(INT_MIN));
    EXPECT_EQ(CoinManager::CoinCount(), INT_MIN);
}

TEST_F(WalletTest, PurchasesGetTheStoredWalletThroughTheInterface) {
    Store(300);
    ICoinWallet& wallet = CoinManager::Wallet();
    EXPECT_EQ(wallet.CoinCount(), 300);
    // A debit through the interface must reach the same key and fire the same event as a direct
    // call: 300 - 120 = 180, reported once.
    wallet.SetDeltaCoin(-120);
    EXPECT_EQ(eng::Prefs::GetInt("CoinCount"), 180);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(-120, 180));
}

// A wallet display as the shell lays it out: a canvas with the counter below it.
class WalletWidgetsTest : public WalletTest {
protected:
    void BuildWallet() {
        root = eng::GameObject::Create("MoneyCanvas");
        canvas = root->AddComponent<eng::Canvas>();
        moneyCanvas = root->AddComponent<MoneyCanvas>();
        eng::GameObject* area = eng::GameObject::Create("MoneyArea", &root->transform());
        label = area->AddComponent<eng::Text>();
        bump = area->AddComponent<eng::UIAnimation>();
        bump->playAutomatically = false;
        // The name is what the counter's test asks for with IsPlaying, so the two must stay the
        // same.
        auto clip = std::make_shared<eng::UIClip>("Bump");
        clip->Scale(eng::AnimationCurve::Linear(0, 1.2f, 0.3f, 1));
        bump->AddClip(clip);
        area->SetActive(false);  // the fields are in place before it wakes, as in a template
        auto* money = area->AddComponent<MoneyArea>();
        money->countText = label;
        money->getAnimation = bump;
        area->SetActive(true);
        moneyArea = money;
    }

    // Borrowed pointers to the wallet built last. Another BuildWallet overwrites them but leaves
    // the earlier objects in the world.
    eng::GameObject* root = nullptr;
    eng::Canvas* canvas = nullptr;
    MoneyCanvas* moneyCanvas = nullptr;
    MoneyArea* moneyArea = nullptr;
    eng::Text* label = nullptr;
    eng::UIAnimation* bump = nullptr;
};

TEST_F(WalletWidgetsTest, TheCounterShowsTheBalanceAndFollowsEveryChange) {
    // Stored before the wallet is built, since the counter takes its first text when it wakes.
    Store(1234);
    BuildWallet();
    EXPECT_EQ(label->text, "1234");
    EXPECT_EQ(MoneyArea::Instance.get().get(), moneyArea);

    CoinManager::SetDeltaCoin(-34);
    EXPECT_EQ(label->text, "1200");
    EXPECT_FALSE(bump->isPlaying()) << "the bump waits for the end of a coin flight";

    // The event repeats the balance already shown, so the text stays and the bump is the only
    // visible effect.
    EventManager::Fire_onCoinLerpAnimate(1200);
    EXPECT_EQ(label->text, "1200");
    EXPECT_TRUE(bump->IsPlaying("Bump"));
}

TEST_F(WalletWidgetsTest, TheCanvasHidesForPlayAndComesBackWithTheResult) {
    BuildWallet();
    EXPECT_EQ(MoneyCanvas::Instance.get().get(), moneyCanvas);
    EXPECT_TRUE(moneyCanvas->IsShown());
    EventManager::Fire_onGameStart();
    EXPECT_FALSE(moneyCanvas->IsShown());
    EXPECT_FALSE(canvas->enabled());
    EXPECT_TRUE(label->gameObject().activeInHierarchy()) << "only the canvas stops drawing";
    // A lost level, because the wallet has to come back after any result and not just a win.
    EventManager::Fire_onLevelCompleted({false, false});
    EXPECT_TRUE(moneyCanvas->IsShown());
}

TEST_F(WalletWidgetsTest, PanelsShowTheWalletExceptSettingsAndClosingRestoresIt) {
    struct Case { const char* name; bool shownBefore; PanelType panel; bool shownWhileOpen; bool shownAfterClose; };
    const std::vector<Case> cases{
        {"settings over a shown wallet", true, PanelType::Settings, false, true},
        {"settings over a hidden wallet", false, PanelType::Settings, false, false},
        {"skins over a shown wallet", true, PanelType::Skins, true, true},
        {"skins over a hidden wallet", false, PanelType::Skins, true, true},  // close leaves it as it is now
        {"missions over a hidden wallet", false, PanelType::Missions, true, true},
        {"daily rewards over a shown wallet", true, PanelType::DailyRewards, true, true},
    };
    BuildWallet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting state outright, so a case does not depend on how the previous one
        // ended. The two settings cases show that closing restores the earlier state: a wallet
        // hidden before stays hidden.
        moneyCanvas->SetShown(c.shownBefore);
        EventManager::Fire_onPanelOpen(c.panel);
        EXPECT_EQ(moneyCanvas->IsShown(), c.shownWhileOpen);
        EventManager::Fire_onPanelClose();
        EXPECT_EQ(moneyCanvas->IsShown(), c.shownAfterClose);
    }
}

TEST_F(WalletWidgetsTest, TheNewestWalletIsTheInstance) {
    BuildWallet();
    MoneyCanvas* first = moneyCanvas;
    BuildWallet();
    EXPECT_NE(first, moneyCanvas);
    // The first wallet is still alive at this point, so the second must have taken the instance
    // over while both exist.
    EXPECT_EQ(MoneyCanvas::Instance.get().get(), moneyCanvas);
}

TEST_F(WalletWidgetsTest, ResultPanelsAppearWithTheLevelResult) {
    eng::GameObject* moneyPanel = eng::GameObject::Create("MoneyPanel");
    moneyPanel->AddComponent<MoneyPanel>();
    eng::GameObject* coinPanel = eng::GameObject::Create("CoinPanel");
    coinPanel->AddComponent<CoinPanel>();
    EXPECT_FALSE(moneyPanel->activeSelf()) << "hidden as soon as it is created";
    world.Step();  // the coin panel subscribes when the scene begins
    // Must come after the step above: once subscribed, the panel has to react to the result
    // although its object is inactive.
    coinPanel->SetActive(false);
    EventManager::Fire_onLevelCompleted({true, false});
    EXPECT_TRUE(moneyPanel->activeSelf());
    EXPECT_TRUE(coinPanel->activeSelf());
}

}  // namespace
}  // namespace vorn::test
