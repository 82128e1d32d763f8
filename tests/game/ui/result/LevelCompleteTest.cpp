// The level result screen: its timed sequence, the reward paid on a win and on a loss, the two rewarded videos,
// the buttons that hand on, the coin count-up and the sum handed to analytics when the player leaves.
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/core/SceneEvents.h"
#include "game/ui/result/CoinEarningsArea.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/result/LevelComplete.h"
#include "tests/game/ui/result/ResultFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Drives the result screen on a simulated clock and checks what is visible, paid and announced at
// chosen moments. The fixture builds the screen from bare objects, subscribes to the events it
// sends out and stores what they carry. A test then fires one result, runs the clock to a moment
// measured from that firing, and compares the recorded lists, the wallet and the buttons. Rewarded
// videos stay pending until a test answers them with Watch or Drop, so a click and its outcome can
// be checked apart. Exact rewards depend on the world's seed, so tests compare with the screen's
// own numbers or with ranges.
constexpr const char* kTestCoin = "ResultTestCoin";
constexpr LevelCompleteInfo kWin{true, false};
constexpr LevelCompleteInfo kLoss{false, false};

// The moments of the result sequence, from onLevelCompleted.
constexpr double kBackgroundAt = 0.8;
constexpr double kResultArtAt = 1.2;
constexpr double kRewardAt = 1.6;
constexpr double kCountUpAt = 1.9;
constexpr double kOfferAt = 3.3;
constexpr double kNoThanksAt = 4.8;
// Half-width of the window around a moment. The closest two moments, 1.6 and 1.9, are 0.3 apart,
// so a check just after one never runs into the check just before the next.
constexpr double kEpsilon = 0.05;

// The member order matters: world is built first and destroyed last, so the other members are
// created and released while it exists. The handlers capture this and write into the lists and
// counters below.
class LevelCompleteTest : public testing::Test {
protected:
    explicit LevelCompleteTest(uint32_t seed = 1) : world(seed) {
        eng::Prefabs::Register(kTestCoin, [](eng::Transform* parent) {
            return Child(kTestCoin, parent != nullptr ? &parent->gameObject() : nullptr);
        });
        // A scene that is not a bonus one, so a plain loss offers skip and retry. The bonus test
        // replaces it.
        GameManager::currentGameScene = SceneIndex::GameSugar_AsSoldier;
        EventManager::onOpenSkinPanel.Add([this](LevelCompleteInfo info) { skinPanels.push_back(info); });
        EventManager::onCoinLerpAnimate.Add([this](int count) { lerps.push_back({eng::Time::time(), count}); });
        requests.Add(EventManager::Register_onReloadLevel([this] { ++reloads; }));
        requests.Add(EventManager::Register_resetRewardedVideoWatchCount([this] { ++watchCountResets; }));
        LevelComplete::AfterCollectedLevelReward.Add([this](int total) { collected.push_back(total); });

        eng::GameObject* wallet = Child("WalletIcon", nullptr);
        eng::GameObject* root = Child("LevelComplete", nullptr);
        root->SetActive(false);  // wired first, then woken, as a prefab would be
        screen = root->AddComponent<LevelComplete>();
        screen->background = Child("Background", root);
        screen->successParent = Child("Success", root);
        screen->failParent = Child("Fail", root);
        eng::GameObject* areaGo = Child("CoinEarnings", root);
        area = areaGo->AddComponent<CoinEarningsArea>();
        area->earnedText = AddText("Earned", areaGo);
        area->imagePrefab = kTestCoin;
        // The flight target sits outside the screen's root, as the wallet does not belong to the
        // result screen.
        area->lerpPos = &eng::RectTransform::Of(*wallet);
        screen->coinEarningsArea = areaGo;
        extra = AddWatchAdButton("ExtraMoney", root);
        screen->rewarded_ExtraMoneyButton = extra;
        screen->watchAdExtraText = AddText("ExtraText", &extra->gameObject());
        noThanks = AddButton("NoThanks", root);
        next = AddButton("Next", root);
        skip = AddWatchAdButton("Skip", root);
        retry = AddButton("Retry", root);
        screen->noThanksButton = noThanks;
        screen->nextButton = next;
        screen->rewarded_skipButton = skip;
        screen->retryButton = retry;
        root->SetActive(true);
        world.Step();  // the scene begins
    }

    // Fires the result and remembers when, so checks can name moments of the sequence.
    void Complete(LevelCompleteInfo info) {
        // Taken before the event is fired, because the screen reacts inside the call and its
        // delays count from this time.
        completedAt = eng::Time::time();
        EventManager::Fire_onLevelCompleted(info);
    }
    // Turns a moment of the sequence into absolute world time. The clock only moves forward, so
    // calls within one test must use rising moments.
    void RunToSequence(double seconds) { RunTo(world, completedAt + seconds); }
    void RunToEnd() { RunToSequence(kNoThanksAt + kEpsilon); }
    // Compares the text the player sees, not the number behind it, and returns false if the limit
    // passes first. The count-up eases over many frames, so a test that needs the final number
    // waits here.
    bool CountedUpTo(int count) {
        return world.RunUntil([&] { return area->earnedText->text == std::to_string(count); }, 30);
    }
    bool ScreenShown() const { return screen->gameObject().activeSelf(); }

    TestWorld world;
    AdAnswer ads;
    LevelComplete* screen = nullptr;
    CoinEarningsArea* area = nullptr;
    WatchAdButton* extra = nullptr;
    WatchAdButton* skip = nullptr;
    eng::Button* noThanks = nullptr;
    eng::Button* next = nullptr;
    eng::Button* retry = nullptr;
    double completedAt = 0;

    std::vector<LevelCompleteInfo> skinPanels;
    std::vector<std::pair<double, int>> lerps;
    std::vector<int> collected;
    int reloads = 0;
    int watchCountResets = 0;
    eng::Subscriptions requests;  // the private events outlive the scene
};

TEST_F(LevelCompleteTest, StartsHiddenWithEveryPartHidden) {
    EXPECT_FALSE(ScreenShown());
    for (eng::GameObject* part : {screen->background.get(), screen->successParent.get(), screen->failParent.get(),
                                  &extra->gameObject(), &skip->gameObject(), &noThanks->gameObject(),
                                  &next->gameObject(), &retry->gameObject()})
        EXPECT_FALSE(part->activeSelf()) << part->name();
}

// Checks both sides of each moment: the background, due at 0.8, must be absent at 0.75 and present
// at 0.85. A part that comes early fails as surely as one that comes late.
TEST_F(LevelCompleteTest, WinSequenceShowsEachPartAtItsMoment) {
    Complete(kWin);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(watchCountResets, 1);

    // The condition is a function because it is evaluated twice, once before and once after its
    // moment.
    struct Moment {
        double at;
        const char* what;
        std::function<bool()> done;
    };
    // Must stay in rising order of time, since the loop below cannot go back. The reward row
    // relies on a wallet that starts empty, and the count-up row on a text that starts at "0".
    const std::vector<Moment> moments = {
        {kBackgroundAt, "background", [&] { return screen->background->activeSelf(); }},
        {kResultArtAt, "success art", [&] { return screen->successParent->activeSelf(); }},
        {kRewardAt, "reward paid", [&] { return CoinManager::CoinCount() > 0; }},
        {kCountUpAt, "count-up", [&] { return area->earnedText->text != "0"; }},
        {kOfferAt, "extra-money offer", [&] { return Shown(extra); }},
        {kNoThanksAt, "decline button", [&] { return Shown(noThanks); }},
    };
    for (const Moment& m : moments) {
        RunToSequence(m.at - kEpsilon);
        EXPECT_FALSE(m.done()) << m.what << " too early";
        RunToSequence(m.at + kEpsilon);
        EXPECT_TRUE(m.done()) << m.what << " missing";
    }
    EXPECT_FALSE(screen->failParent->activeSelf());
    EXPECT_TRUE(Shown(area));
    EXPECT_EQ(extra->rewardedAdID(), LevelComplete::kExtraMoneyPlacement);
    EXPECT_EQ(screen->watchAdExtraText->text, "+" + std::to_string(screen->watchAdCoinDelta));
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(Shown(skip));
    EXPECT_FALSE(Shown(retry));
}

// Two later results are fired, one at 0.5 while nothing but the root is shown yet and one after
// the last button has appeared. Both must be ignored, and the last run goes beyond the end to
// catch a late effect.
TEST_F(LevelCompleteTest, OnlyTheFirstResultOfASceneIsShown) {
    Complete(kWin);
    RunToSequence(0.5);
    Complete(kLoss);  // a death after the win
    RunToEnd();
    Complete(kLoss);
    RunToSequence(kNoThanksAt + 1);

    EXPECT_EQ(watchCountResets, 1);
    EXPECT_TRUE(screen->levelCompleteInfo.isSuccess);
    EXPECT_TRUE(screen->successParent->activeSelf());
    EXPECT_FALSE(screen->failParent->activeSelf());
    // A second payment would lift the wallet above the one stored reward.
    EXPECT_EQ(CoinManager::CoinCount(), screen->coinDelta) << "one reward only";
    // The lower end of the win range. A loss pays 59 at most, so this also proves that the win
    // reward was the one paid.
    EXPECT_GE(screen->coinDelta, 250);
    EXPECT_FALSE(Shown(skip));
    EXPECT_FALSE(Shown(retry));
}

TEST_F(LevelCompleteTest, ALossPaysTheBaseRewardShowsItAndOffersSkipAndRetry) {
    Complete(kLoss);
    RunToEnd();
    const int paid = CoinManager::CoinCount();
    EXPECT_GE(paid, LevelComplete::kMinReward);
    EXPECT_LE(paid, LevelComplete::kMaxReward);
    EXPECT_EQ(paid, screen->coinDelta);
    EXPECT_TRUE(CountedUpTo(paid)) << area->earnedText->text << " cache " << area->cache << " " << area->cache2;
    EXPECT_TRUE(screen->failParent->activeSelf());
    EXPECT_FALSE(screen->successParent->activeSelf());

    EXPECT_TRUE(Shown(skip));
    EXPECT_EQ(skip->rewardedAdID(), LevelComplete::kSkipPlacement);
    EXPECT_TRUE(Shown(retry));
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(Shown(extra));
    EXPECT_FALSE(Shown(noThanks));

    // Retry asks for a reload and reports the sum, but must not open the skin panel, which belongs
    // to the paths that move on.
    Click(retry);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(collected, std::vector<int>{paid});
    EXPECT_TRUE(skinPanels.empty());
}

TEST_F(LevelCompleteTest, SkipAndRetryAppearTogether) {
    Complete(kLoss);
    // Stops at the first frame in which either button is visible, so the two checks below fail if
    // the other comes even one frame later.
    EXPECT_TRUE(world.RunUntil([&] { return Shown(skip) || Shown(retry); }, 10));
    EXPECT_TRUE(Shown(skip));
    EXPECT_TRUE(Shown(retry));
}

TEST_F(LevelCompleteTest, ALossInABonusSceneShowsOnlyNextLeadingToTheSkinPanelAsALoss) {
    for (SceneIndex bonus : {SceneIndex::Game_RedGreenLight_AsGamer, SceneIndex::BonusLevel_MassKill,
                             SceneIndex::GameSugar_AsGamer}) {
        // The sequence is played in one bonus scene; for the other two this check of the
        // classification stands in.
        ASSERT_TRUE(GameManager::IsBonusScene(bonus));
    }
    // Set before the result is fired, so the whole sequence runs with the bonus scene.
    GameManager::currentGameScene = SceneIndex::BonusLevel_MassKill;
    Complete(kLoss);
    RunToEnd();
    EXPECT_TRUE(Shown(next));
    EXPECT_FALSE(Shown(skip));
    EXPECT_FALSE(Shown(retry));
    EXPECT_FALSE(Shown(extra));
    EXPECT_FALSE(Shown(noThanks));
    // Hidden video buttons must not be reported as offered either, or the analytics would count
    // offers nobody saw.
    EXPECT_TRUE(ads.Placements(sdk::MediationCallKind::RewardedAdSuggested).empty());

    Click(next);
    ASSERT_EQ(skinPanels.size(), 1u);
    EXPECT_FALSE(skinPanels[0].isSuccess);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(LevelCompleteTest, AProgressiveLossLeavesTheButtonsToTheChallenge) {
    Complete({false, true});
    RunToEnd();
    EXPECT_GE(CoinManager::CoinCount(), LevelComplete::kMinReward) << "the base reward is still paid";
    // The buttons have two different types, so the list names their common base explicitly.
    for (const eng::Component* button : std::vector<const eng::Component*>{extra, skip, noThanks, next, retry})
        EXPECT_FALSE(Shown(button)) << button->name();
}

// Skipping turns the loss into a success for the skin panel, yet the wallet and the reported sum
// stay at the base already paid.
TEST_F(LevelCompleteTest, TheSkipVideoMovesOnAsAWinWithoutTheWinReward) {
    Complete(kLoss);
    RunToEnd();
    const int base = CoinManager::CoinCount();
    skip->Click();
    EXPECT_EQ(ads.Placements(sdk::MediationCallKind::RewardedAdTriggered),
              std::vector<std::string>{LevelComplete::kSkipPlacement});
    ASSERT_TRUE(ads.Watch());

    ASSERT_EQ(skinPanels.size(), 1u);
    EXPECT_TRUE(skinPanels[0].isSuccess);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(CoinManager::CoinCount(), base);
    EXPECT_EQ(collected, std::vector<int>{base});
    EXPECT_EQ(reloads, 0);
}

TEST_F(LevelCompleteTest, AVideoNotWatchedToTheEndChangesNothing) {
    Complete(kWin);
    // Opens and drops the video between the offer at 3.3 and the decline button at 4.8, to show
    // that a dropped video does not stop the rest of the sequence.
    RunToSequence(kOfferAt + kEpsilon);
    extra->Click();
    ASSERT_TRUE(ads.Drop());
    RunToEnd();
    const int base = screen->coinDelta;
    EXPECT_EQ(CoinManager::CoinCount(), base);
    EXPECT_TRUE(Shown(extra));
    EXPECT_TRUE(Shown(noThanks)) << "the decline button still comes";
    EXPECT_FALSE(Shown(next));
    // Leaves time for the count-up to finish, so the text shows the final number and not a passing
    // one.
    world.RunFor(3);
    EXPECT_EQ(area->earnedText->text, std::to_string(base));

    Click(noThanks);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(skinPanels, std::vector<LevelCompleteInfo>{kWin});
    EXPECT_EQ(collected, std::vector<int>{base});
}

// A dropped skip video must leave the player a way out: both buttons stay and retry still works.
TEST_F(LevelCompleteTest, ASkipVideoNotWatchedLeavesRetry) {
    Complete(kLoss);
    RunToEnd();
    skip->Click();
    ASSERT_TRUE(ads.Drop());
    world.RunFor(1);
    EXPECT_TRUE(Shown(skip));
    EXPECT_TRUE(Shown(retry));
    EXPECT_TRUE(skinPanels.empty());
    Click(retry);
    EXPECT_EQ(reloads, 1);
}

TEST_F(LevelCompleteTest, TheExtraMoneyVideoCountsOnFromTheBaseAndShowsNextASecondLater) {
    Complete(kWin);
    RunToEnd();
    const int base = screen->coinDelta;
    // The first count-up has to finish first, because the second one starts from the number on
    // display.
    ASSERT_TRUE(CountedUpTo(base));
    const int extraCoins = screen->watchAdCoinDelta;
    EXPECT_EQ(extraCoins, LevelComplete::ExtraRewardFor(base));

    extra->Click();
    ASSERT_TRUE(ads.Watch());
    const double rewardedAt = eng::Time::time();
    EXPECT_FALSE(Shown(extra));
    EXPECT_FALSE(Shown(noThanks));
    EXPECT_EQ(CoinManager::CoinCount(), base + extraCoins);

    std::vector<int> shown;
    // Records the text frame by frame until the count reaches the new total, with a 30 second
    // limit so that a stuck count fails instead of hanging.
    while (area->cache < base + extraCoins && eng::Time::time() < rewardedAt + 30) {
        world.Step();
        shown.push_back(std::stoi(area->earnedText->text));
        if (eng::Time::time() < rewardedAt + 1 - kEpsilon) {
            EXPECT_FALSE(Shown(next));
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.front(), base) << "the second count-up starts from the number already shown";
    // With a base of 250 the extra is 300, so the first frame must show at least 250 and less than
    // 280. A jump straight to 550 would fail.
    EXPECT_LT(shown.front(), base + extraCoins / 10) << "and eases on from there";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), base + extraCoins);
    RunTo(world, rewardedAt + 1 + kEpsilon);
    EXPECT_TRUE(Shown(next));
}

// Times the flight from the frame in which the text reaches the reward, not from a fixed moment of
// the sequence.
TEST_F(LevelCompleteTest, TheCountUpEndsInACoinFlightAndTheWalletBumpsASecondLater) {
    Complete(kWin);
    RunToSequence(kCountUpAt - kEpsilon);
    ASSERT_TRUE(CountedUpTo(screen->coinDelta));
    const double countedAt = eng::Time::time();
    // Far enough for the whole set of coins to exist, and early enough that the wallet has not
    // been told yet.
    world.Step(25);
    int icons = 0;
    // The area also holds its text as a child, so the coins are told apart by the name their
    // builder gives them.
    for (int i = 0; i < area->transform().childCount(); ++i)
        icons += area->transform().GetChild(i)->gameObject().name() == kTestCoin ? 1 : 0;
    EXPECT_EQ(icons, CoinEarningsArea::kFlyingCoins);
    EXPECT_TRUE(lerps.empty());
    RunTo(world, countedAt + CoinEarningsArea::kFlightDuration + kEpsilon);
    ASSERT_EQ(lerps.size(), 1u);
    // Two frames of tolerance, since both times are seen only at frame steps.
    EXPECT_NEAR(lerps[0].first, countedAt + CoinEarningsArea::kFlightDuration, 2 * TestWorld::kFrame);
    EXPECT_EQ(lerps[0].second, CoinManager::CoinCount());
}

// Three payments mark the limits: 3 before opening and 11 after closing stay out, 7 in between
// counts. With a base of 250 and an extra of 300 the sum is 557.
TEST_F(LevelCompleteTest, TheLeavingSumCountsEveryCoinChangeWhileShown) {
    CoinManager::SetDeltaCoin(3);  // before the screen opens: not counted
    Complete(kWin);
    RunToEnd();
    CoinManager::SetDeltaCoin(7);  // something else paid while the screen is shown
    extra->Click();
    ASSERT_TRUE(ads.Watch());
    // Just past the one second delay after which the next button appears.
    world.RunFor(1.1);
    ASSERT_TRUE(Shown(next));
    Click(next);
    EXPECT_EQ(collected, std::vector<int>{screen->coinDelta + screen->watchAdCoinDelta + 7});
    EXPECT_EQ(skinPanels, std::vector<LevelCompleteInfo>{kWin});
    CoinManager::SetDeltaCoin(11);  // after it closed: not counted
    EXPECT_EQ(screen->totalCollectedCoins, screen->coinDelta + screen->watchAdCoinDelta + 7);
}

// Win rewards are multiples of five, for which 2.2 times the base is whole and the cast loses
// nothing: 250 + 300 = 550 and 295 + 354 = 649.
TEST(LevelCompleteReward, TheExtraRewardMakesTwoPointTwoTimesTheBase) {
    for (int base = 250; base <= 295; base += 5) {
        EXPECT_EQ(base + LevelComplete::ExtraRewardFor(base), static_cast<int>(2.2 * base)) << base;
    }
    EXPECT_EQ(LevelComplete::ExtraRewardFor(250), 300);
    EXPECT_EQ(LevelComplete::ExtraRewardFor(295), 354);
}

// Uses bare worlds, since the fixture would add a listener of its own and spoil the counts. The
// inner block ends the first world before the second begins, and nothing may carry over.
TEST(LevelCompleteReward, TheLeavingEventKeepsItsListenersForTheRunOnly) {
    {
        TestWorld first;
        LevelComplete::AfterCollectedLevelReward.Add([](int) {});
        SceneEvents::ClearAll();  // a scene ends: the run-long listener stays
        EXPECT_EQ(LevelComplete::AfterCollectedLevelReward.Count(), 1u);
    }
    TestWorld second;
    EXPECT_EQ(LevelComplete::AfterCollectedLevelReward.Count(), 0u);
}

class LevelCompleteSeedTest : public LevelCompleteTest, public testing::WithParamInterface<uint32_t> {
protected:
    // GetParam is static, so it can be read here before the parameter base is constructed.
    LevelCompleteSeedTest() : LevelCompleteTest(GetParam()) {}
};

TEST_P(LevelCompleteSeedTest, AWinWithTheVideoPaysTwoPointTwoTimesTheBaseInTotal) {
    Complete(kWin);
    RunToEnd();
    const int base = screen->coinDelta;
    EXPECT_EQ(base % LevelComplete::kWinMultiplier, 0);
    EXPECT_GE(base, LevelComplete::kMinReward * LevelComplete::kWinMultiplier);
    EXPECT_LE(base, LevelComplete::kMaxReward * LevelComplete::kWinMultiplier);
    extra->Click();
    ASSERT_TRUE(ads.Watch());
    EXPECT_EQ(CoinManager::CoinCount(), static_cast<int>(2.2 * base));
}

TEST_P(LevelCompleteSeedTest, ALossPaysFiftyToFiftyNine) {
    Complete(kLoss);
    RunToEnd();
    EXPECT_GE(CoinManager::CoinCount(), LevelComplete::kMinReward);
    EXPECT_LE(CoinManager::CoinCount(), LevelComplete::kMaxReward);
}

// Both tests above run once per seed, twelve runs in all. The seeds are fixed so a failure can be
// repeated, and another can be added freely because the checks use ranges and ratios.
INSTANTIATE_TEST_SUITE_P(Seeds, LevelCompleteSeedTest, testing::Values(1u, 2u, 3u, 7u, 42u, 1234u));

}  // namespace
}  // namespace vorn::test
