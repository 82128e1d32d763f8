// The watch-ad button: showing it for an offer, its attention bubble, and what a press asks for.
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/ads/WatchAdButton.h"
#include "tests/game/ads/AdsRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vorn::test {
namespace {

using Kind = sdk::MediationCallKind;

// Builds one hidden watch-ad button under a parent, steps a frame, then listens for video requests
// and answers each by paying its reward at once. The tests call Activate and press the button,
// then read three records: the SDK's list of calls, the request counter and the times at which the
// bubble began to play.
class WatchAdButtonTest : public testing::Test {
protected:
    WatchAdButtonTest() {
        {
            // Inside the scope nothing wakes until the closing brace, so the button first sees its
            // clip, its sibling components and its inactive state together.
            eng::World::BuildScope scope(run.world.world());
            parent = eng::GameObject::Create("Screen");
            eng::GameObject* go = eng::GameObject::Create("WatchAd", &parent->transform());
            go->AddComponent<eng::Button>();
            auto* anim = go->AddComponent<eng::UIAnimation>();
            anim->playAutomatically = false;
            button = go->AddComponent<WatchAdButton>();
            button->bubbleAnimClip = BubbleClip();
            go->SetActive(false);  // screens keep their offers hidden until they activate them
        }
        run.world.Step();
        requests = EventManager::Register_showRewardedVideoAd([this](std::function<void()> reward) {
            ++requestCount;
            // An empty std::function throws when called, so a request without a reward is only
            // counted.
            if (reward) reward();  // as an advert watched to the end would
        });
    }

    // A short pop, so every play shows as a separate start.
    static eng::UIClipHandle BubbleClip() {
        // The clip ends after 0.2 s, well inside the two seconds between bubbles, so isPlaying
        // drops to false before the next start.
        auto clip = std::make_shared<eng::UIClip>("bubble");
        clip->Scale(eng::AnimationCurve({{0.0f, 1.0f}, {0.1f, 1.2f}, {0.2f, 1.0f}}));
        return clip;
    }

    // Game times at which the bubble started playing, over the next `seconds`.
    std::vector<double> BubbleStarts(double seconds) {
        // Counts changes from not playing to playing, looking once after each frame. A clip
        // already running at the call is not a start, and a replay begun while the clip still runs
        // would not show.
        std::vector<double> starts;
        bool was = button->anim()->isPlaying();
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / TestWorld::kFrame)); i < n; ++i) {
            run.world.Step();
            const bool now = button->anim()->isPlaying();
            if (now && !was) starts.push_back(eng::Time::time());
            was = now;
        }
        return starts;
    }

    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        // The size check returns from this helper on a mismatch, which keeps the loop from reading
        // past the shorter list. Two frames of tolerance cover the whole-frame times.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 2 * TestWorld::kFrame);
    }

    AdsRun run;
    eng::GameObject* parent = nullptr;
    WatchAdButton* button = nullptr;
    // Declared after run, so it is destroyed before the world and the SDK.
    eng::Subscription requests;
    int requestCount = 0;
};

TEST_F(WatchAdButtonTest, BubblesOneSecondAfterActivationAndThenEveryTwoSeconds) {
    const double start = eng::Time::time();
    button->Activate("LevelComplete_ExtraMoney", [] {});
    ASSERT_TRUE(button->gameObject().activeInHierarchy());
    // The next bubble would come at start + 9, beyond the 7.5 s watched.
    ExpectNear(BubbleStarts(7.5), {start + 1, start + 3, start + 5, start + 7});
}

TEST_F(WatchAdButtonTest, UnderAHiddenParentItIsShownButBubblesOnlyAfterTheNextVisibleActivation) {
    parent->SetActive(false);
    button->Activate("SkinOffer_5", [] {});
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().activeInHierarchy());
    // The offer is reported as suggested even though the hidden parent keeps the button off the
    // screen.
    EXPECT_EQ(run.sdk.Calls().back(), (sdk::MediationCall{Kind::RewardedAdSuggested, "SkinOffer_5", std::nullopt}));

    parent->SetActive(true);
    // Had showing the parent started the clock, 3.5 s would hold bubbles at 1 and 3.
    EXPECT_TRUE(BubbleStarts(3.5).empty());

    const double again = eng::Time::time();
    button->Activate("SkinOffer_5", [] {});
    ExpectNear(BubbleStarts(3.5), {again + 1, again + 3});
}

TEST_F(WatchAdButtonTest, HidingTheButtonStopsTheBubbleAndReactivatingRestartsItsClock) {
    const double start = eng::Time::time();
    button->Activate("Perks_Magazine", [] {});
    ExpectNear(BubbleStarts(1.5), {start + 1});
    button->gameObject().SetActive(false);
    // The old clock would next strike at start + 7. Hidden from 1.5 to 5.5, that is again + 1.5,
    // inside the window below, so a clock that survived would add a start.
    run.world.RunFor(4);
    const double again = eng::Time::time();
    button->Activate("Perks_Magazine", [] {});
    button->Activate("Perks_Magazine", [] {});  // a second activation restarts the one bubble, adds none
    ExpectNear(BubbleStarts(3.2), {again + 1, again + 3});
}

TEST_F(WatchAdButtonTest, APressReportsTheTriggeredOfferAndAsksForAVideoWithItsReward) {
    int firstGranted = 0, secondGranted = 0;
    button->Activate("SkinShop_2", [&] { ++firstGranted; });
    // This press goes through the Button's own event, which proves the component listens to it;
    // the later one calls Click directly.
    button->button()->onClick.Invoke();
    EXPECT_EQ(requestCount, 1);
    EXPECT_EQ(firstGranted, 1);

    // A new offer on the same button replaces both the placement and the reward.
    button->Activate("SkinShop_UnlockSkin_2", [&] { ++secondGranted; });
    EXPECT_EQ(button->rewardedAdID(), "SkinShop_UnlockSkin_2");
    button->Click();
    EXPECT_EQ(firstGranted, 1);
    EXPECT_EQ(secondGranted, 1);

    std::vector<sdk::MediationCall> reported;
    // Other kinds of SDK call are left out, so only the order matters here: suggested on
    // activation, triggered on the press.
    for (const sdk::MediationCall& c : run.sdk.Calls()) {
        if (c.kind == Kind::RewardedAdSuggested || c.kind == Kind::RewardedAdTriggered) reported.push_back(c);
    }
    const std::vector<sdk::MediationCall> expected{
        {Kind::RewardedAdSuggested, "SkinShop_2", std::nullopt},
        {Kind::RewardedAdTriggered, "SkinShop_2", std::nullopt},
        {Kind::RewardedAdSuggested, "SkinShop_UnlockSkin_2", std::nullopt},
        {Kind::RewardedAdTriggered, "SkinShop_UnlockSkin_2", std::nullopt},
    };
    EXPECT_EQ(reported, expected);
}

TEST_F(WatchAdButtonTest, WithTheAdvertManagerAnUnwatchedVideoLeavesTheOfferAsItWas) {
    // The fixture's handler pays at once, so left subscribed it would grant the reward before the
    // SDK had answered.
    requests.End();  // the real manager answers now
    run.MakeManager(AdsType::All);
    int granted = 0;
    button->Activate("LevelFailed_Skip", [&granted] { ++granted; });
    button->Click();
    ASSERT_TRUE(run.sdk.FailRewardedVideo("no fill"));
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    EXPECT_TRUE(button->hasRewardAction());
    // Pressed again without a new Activate: the reward kept after the failure must be the one paid
    // now.
    button->Click();
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace vorn::test
