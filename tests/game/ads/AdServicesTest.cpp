// The advert services the platform calls, and the analytics of the rewarded-video one.
#include "engine/core/Log.h"
#include "game/ads/QuellInterstitialService.h"
#include "game/ads/QuellRewardedVideoAnalytics.h"
#include "game/ads/QuellRewardedVideoService.h"
#include "game/core/DevMode.h"
#include "tests/game/ads/AdsRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using Kind = sdk::MediationCallKind;

// Every event of a rewarded-video service, as one line each, in order.
struct RewardedLog {
    // The handlers capture this, so the log must stay at the same address, uncopied, for as long
    // as the service can raise events.
    explicit RewardedLog(RewardedVideoService& s) {
        // Builds a handler for the events that carry one text. It keeps only the pointer it is
        // given, which is enough because each caller passes a string literal.
        auto text = [this](const char* what) {
            return [this, what](const std::string& t) { lines.push_back(std::string(what) + " " + t); };
        };
        s.OnRewardedVideoAdSuggested.Add(text("suggested"));
        s.OnRewardedVideoAdStarted.Add(text("started"));
        s.OnRewardedVideoAdOpened.Add(text("opened"));
        s.OnRewardedVideoAdClicked.Add(text("clicked"));
        s.OnRewardedVideoAdClosed.Add(text("closed"));
        s.OnRewardedVideoAdShowFailed.Add(text("failed"));
        // The reward event has its own handler because it carries three values. A reward of 3 Gems
        // for SkinShop_7 becomes "rewarded Gems 3 SkinShop_7".
        s.OnRewardedVideoAdRewarded.Add([this](const std::string& name, int amount, const std::string& placement) {
            lines.push_back("rewarded " + name + " " + std::to_string(amount) + " " + placement);
        });
        s.OnRewardedVideoAvailabilityChanged.Add(
            [this](bool available) { lines.push_back(available ? "available" : "unavailable"); });
        // No expected list in these tests contains this line, so comparing the whole log also
        // checks that the service did not raise this event.
        s.OnRewardedVideoAdShowingChanged.Add([this](bool) { lines.push_back("showing changed"); });
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

// Follows one request from the service to the SDK and back. The manager is made first with every
// advert kind on, because with rewarded videos off the service grants the reward without showing
// anything.
TEST(QuellRewardedVideoService, ShowsOneVideoForAPlacementAndReportsItsProgress) {
    AdsRun run;
    run.MakeManager(AdsType::All);
    QuellRewardedVideoService service;
    RewardedLog log(service);

    ASSERT_TRUE(service.ShowRewardedVideo("SkinShop_7"));
    EXPECT_TRUE(service.IsRewardedVideoAdShowing());
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "SkinShop_7");
    // The placement reaches the SDK through this name, not through the arguments of the show call
    // checked next.
    EXPECT_EQ(run.sdk.currentRewardedAdName(), "SkinShop_7");  // analytics attribute the video to the placement
    ASSERT_EQ(run.sdk.Calls().back(), (sdk::MediationCall{Kind::ShowRewardedVideo, "", std::nullopt}));

    // A click arrives from the SDK while the video is still showing, and its text is passed on
    // unchanged.
    run.sdk.OnRewardedVideoAdClickedEvent.Invoke("unit");
    ASSERT_TRUE(run.sdk.PlayRewardedVideo({"Gems", 3}));
    // The reward line joins two sources: "Gems" and 3 come from the SDK's reward, while SkinShop_7
    // is the placement the service remembered from the request. The started and closed lines carry
    // the SDK's own text instead.
    EXPECT_EQ(log.lines, (Lines{"clicked unit", "started recorded", "rewarded Gems 3 SkinShop_7", "closed recorded"}));
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "");
}

TEST(QuellRewardedVideoService, ASecondRequestWhileOneShowsIsRefusedWithAnError) {
    AdsRun run;
    run.MakeManager(AdsType::All);
    QuellRewardedVideoService service;
    ASSERT_TRUE(service.ShowRewardedVideo("Perks_Magazine"));

    // Capture begins after the first request was accepted, so the error found below can only come
    // from the refused one. The message names both placements, the refused one first.
    eng::Log::BeginCapture();
    EXPECT_FALSE(service.ShowRewardedVideo("SkinOffer_2"));
    EXPECT_TRUE(eng::Log::CapturedContains(
        "Can't display RV:SkinOffer_2 now, there's another RV:Perks_Magazine showing.", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The count stays at 1 because the refusal happens inside the service, before the SDK is
    // called. The running video also keeps its placement, so its reward is still reported for the
    // right one.
    EXPECT_EQ(run.Calls(Kind::ShowRewardedVideo), 1);
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "Perks_Magazine");
}

TEST(QuellRewardedVideoService, AFailedOrEarlyClosedVideoEndsTheShowingStateWithoutAReward) {
    struct Case {
        const char* name;
        // Plays the SDK's side of the story. Its result is asserted below, so a case cannot pass
        // when the SDK had no video to answer for.
        std::function<bool(sdk::RecordingMediationSdk&)> answer;
        Lines lines;
    };
    // A failure reports only its reason, with no start or close. An early close does report both,
    // so a close on its own must not be taken as a sign that a reward was earned.
    const std::vector<Case> cases{
        {"failed", [](sdk::RecordingMediationSdk& s) { return s.FailRewardedVideo("no fill"); }, {"failed no fill"}},
        {"closed early", [](sdk::RecordingMediationSdk& s) { return s.CloseRewardedVideoEarly(); },
         {"started recorded", "closed recorded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.MakeManager(AdsType::All);
        QuellRewardedVideoService service;
        RewardedLog log(service);
        ASSERT_TRUE(service.ShowRewardedVideo("LevelFailed_Skip"));
        ASSERT_TRUE(c.answer(run.sdk));
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_FALSE(service.IsRewardedVideoAdShowing());
        EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "");
        // A showing state left behind by either ending would make this request fail as a second
        // video.
        EXPECT_TRUE(service.ShowRewardedVideo("LevelFailed_Skip"));  // free for the next one
    }
}

// With nothing to show, the service grants the reward inside the call itself. Callers must
// therefore expect the reward handler to run before ShowRewardedVideo returns.
TEST(QuellRewardedVideoService, WhereRewardedVideosAreOffARequestIsRewardedAtOnceWithAmountOne) {
    struct Case {
        const char* name;
        bool manager;
        AdsType ads;
        bool editor;
    };
    // The editor is enough on its own: the second case has no manager at all, and the third has
    // one whose setting allows rewarded videos, yet both are rewarded at once.
    const std::vector<Case> cases{
        {"rewarded videos off in the setting", true, AdsType::Banner | AdsType::Interstitial, false},
        {"in the editor", false, AdsType::All, true},
        {"in the editor, with rewarded videos on", true, AdsType::All, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        // Set in each case, also to false, and before the manager and the service exist, so both
        // are created under the mode being tested.
        DevMode::Set(c.editor);
        if (c.manager) run.MakeManager(c.ads);
        QuellRewardedVideoService service;
        RewardedLog log(service);
        EXPECT_TRUE(service.ShowRewardedVideo("GameOffer_cookie"));
        EXPECT_TRUE(service.ShowRewardedVideo("GameOffer_cookie"));  // never "already showing": nothing shows
        // The placement serves as the reward name too, with amount 1. The availability events go
        // off before the reward and on again after it.
        const Lines once{"unavailable", "rewarded GameOffer_cookie 1 GameOffer_cookie", "available"};
        Lines twice = once;
        // The second copy is taken from once, not from twice itself, because a vector must not be
        // given its own elements as the range to insert.
        twice.insert(twice.end(), once.begin(), once.end());
        EXPECT_EQ(log.lines, twice);
        EXPECT_FALSE(service.IsRewardedVideoAdShowing());
        // The placement of the last request stays readable here, although no video is showing and
        // the SDK was never asked for one.
        EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "GameOffer_cookie");
        EXPECT_EQ(run.Calls(Kind::ShowRewardedVideo), 0);
    }
}

// No manager is made here: availability comes straight from the SDK, and a suggestion is only an
// announcement that needs no video to be requested.
TEST(QuellRewardedVideoService, PassesAvailabilityOnAndRaisesSuggestions) {
    AdsRun run;
    QuellRewardedVideoService service;
    RewardedLog log(service);
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    run.sdk.SetRewardedVideoAvailable(false);
    EXPECT_FALSE(service.IsRewardedVideoAdAvailable());
    service.InformAdVideoSuggested("SkinShop_UnlockSkin_4");
    EXPECT_EQ(log.lines, (Lines{"unavailable", "suggested SkinShop_UnlockSkin_4"}));
}

TEST(QuellRewardedVideoService, StopsListeningToTheSdkWhenDestroyed) {
    AdsRun run;
    // The baseline is taken once the run exists, so the check counts just the handler that the
    // service adds.
    const size_t before = run.sdk.OnRewardedVideoAdRewardedEvent.Count();
    {
        QuellRewardedVideoService service;
        EXPECT_EQ(run.sdk.OnRewardedVideoAdRewardedEvent.Count(), before + 1);
    }
    EXPECT_EQ(run.sdk.OnRewardedVideoAdRewardedEvent.Count(), before);
    // These two compare with zero instead of a baseline, so they hold only while nothing else in
    // the run listens to these events.
    EXPECT_EQ(run.sdk.OnRewardedVideoAdClosedEvent.Count(), 0u);
    EXPECT_EQ(run.sdk.OnRewardedVideoAvailabilityChangedEvent.Count(), 0u);
}

struct InterstitialLog {
    // As in RewardedLog, the handlers hold this and a pointer to a literal, so the log must not
    // move while the service is in use.
    explicit InterstitialLog(InterstitialService& s) {
        auto text = [this](const char* what) {
            return [this, what](const std::string& t) { lines.push_back(std::string(what) + " " + t); };
        };
        s.OnTryShowInterstitial.Add(text("try"));
        s.OnInterstitialAdShowSucceeded.Add(text("shown"));
        s.OnInterstitialAdClosed.Add(text("closed"));
        s.OnInterstitialAdShowFailed.Add(text("failed"));
        s.OnInterstitialsEnabledChanged.Add([this](bool on) { lines.push_back(on ? "enabled" : "disabled"); });
    }
    std::vector<std::string> lines;
};

TEST(QuellInterstitialService, ShowsOnlyWhenEnabledAvailableAndNotAlreadyShowing) {
    struct Case {
        const char* name;
        bool enabled, available;
        bool shown;
    };
    const std::vector<Case> cases{
        {"ready", true, true, true},
        {"switched off", false, true, false},
        {"none available", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.sdk.SetInterstitialAvailable(c.available);
        QuellInterstitialService service;
        // The switch is set before the log is attached. In the other order the "switched off" case
        // would record "disabled" and its log would no longer be empty.
        service.SetInterstitialsEnabled(c.enabled);
        InterstitialLog log(service);
        EXPECT_EQ(service.InterstitialAvailable(), c.enabled && c.available);
        EXPECT_EQ(service.TryShowInterstitial("Level_2"), c.shown);
        EXPECT_EQ(service.ShowingInterstitial(), c.shown);
        EXPECT_EQ(run.Calls(Kind::ShowInterstitial), c.shown ? 1 : 0);
        // A refused attempt raises no event at all, not even "try", so a listener cannot count
        // refusals from the events.
        EXPECT_EQ(log.lines, c.shown ? Lines{"try Level_2"} : Lines{});
        if (c.shown) {
            EXPECT_EQ(service.CurrentPlacement(), "Level_2");
            EXPECT_FALSE(service.TryShowInterstitial("Level_3"));  // one at a time
            EXPECT_EQ(run.Calls(Kind::ShowInterstitial), 1);
        }
    }
}

// Each event carries the placement of the request. The SDK's reason "no fill" is not passed on:
// the failure is logged as "failed Bridge", unlike a rewarded video, whose failure carries the
// reason.
TEST(QuellInterstitialService, ReportsTheAdvertUnderItsPlacementAndKeepsThePlacementAfterwards) {
    struct Case {
        const char* name;
        std::function<bool(sdk::RecordingMediationSdk&)> answer;
        Lines lines;
    };
    const std::vector<Case> cases{
        {"played", [](sdk::RecordingMediationSdk& s) { return s.PlayInterstitial(); },
         {"try Bridge", "shown Bridge", "closed Bridge"}},
        {"failed", [](sdk::RecordingMediationSdk& s) { return s.FailInterstitial("no fill"); },
         {"try Bridge", "failed Bridge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        QuellInterstitialService service;
        InterstitialLog log(service);
        ASSERT_TRUE(service.TryShowInterstitial("Bridge"));
        ASSERT_TRUE(c.answer(run.sdk));
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_FALSE(service.ShowingInterstitial());
        EXPECT_EQ(service.CurrentPlacement(), "Bridge");
        // Keeping the placement does not block the next request; only the showing state does, and
        // both endings clear it.
        EXPECT_TRUE(service.TryShowInterstitial("Bridge"));
    }
}

TEST(QuellInterstitialService, TheEnabledSwitchIsSharedByEveryServiceAndNotifiesRealChanges) {
    {
        // This run lives in an inner block so that it is gone before the next one is created,
        // since only one may exist at a time.
        AdsRun run;
        QuellInterstitialService first, second;
        InterstitialLog log(first);
        EXPECT_TRUE(first.InterstitialsEnabled());
        // Of these three calls only the middle one changes the value. It goes from on to off, so
        // the log holds a single "disabled".
        first.SetInterstitialsEnabled(true);
        first.SetInterstitialsEnabled(false);
        first.SetInterstitialsEnabled(false);
        // The second service was never told anything, yet it reads the value set through the
        // first.
        EXPECT_FALSE(second.InterstitialsEnabled());
        EXPECT_FALSE(second.InterstitialAvailable());
        EXPECT_EQ(log.lines, Lines{"disabled"});
    }
    AdsRun next;  // a new run starts with interstitials on
    EXPECT_TRUE(QuellInterstitialService().InterstitialsEnabled());
}

// The analytics component over a real service, as the first scene wires it.
class RewardedAnalyticsTest : public testing::Test {
protected:
    // The service must exist before the component is built, because the setup function hands it
    // over before the component wakes.
    RewardedAnalyticsTest() {
        run.MakeManager(AdsType::All);
        service = std::make_shared<QuellRewardedVideoService>();
        analytics = run.Make<QuellRewardedVideoAnalytics>("Analytics", [this](QuellRewardedVideoAnalytics& a) {
            a.rvService = service;
        });
        // Drops what the set-up recorded, so that Events() returns only what the test itself
        // causes.
        run.sdk.Clear();
    }

    std::vector<sdk::DesignEvent> Events() const { return run.sdk.DesignEvents(); }

    // Declared first and so destroyed last: the SDK and the world are still there when the fixture
    // lets go of its service.
    AdsRun run;
    std::shared_ptr<QuellRewardedVideoService> service;
    // Owned by the world, not by the fixture. It must not be used after the object has been
    // destroyed.
    QuellRewardedVideoAnalytics* analytics = nullptr;
};

TEST_F(RewardedAnalyticsTest, NamesOneDesignEventPerServiceEvent) {
    service->InformAdVideoSuggested("SkinOffer_3");
    service->OnRewardedVideoAdOpened.Invoke("SkinOffer_3");  // the service never raises it; others may
    ASSERT_TRUE(service->ShowRewardedVideo("SkinOffer_3"));
    // A full play raises started, rewarded and closed, but only the last two appear below, because
    // a start has no design event.
    ASSERT_TRUE(run.sdk.PlayRewardedVideo({"Coins", 1}));
    ASSERT_TRUE(service->ShowRewardedVideo("SkinOffer_3"));
    ASSERT_TRUE(run.sdk.FailRewardedVideo("timeout"));
    // Each name is the prefix, the text the service event carried and a suffix. That text is the
    // placement only for some events: a close brings "recorded" and a failure brings its reason.
    // The value is 0.0 throughout, so the reward amount is not reported.
    const std::vector<sdk::DesignEvent> expected{
        {"Rewarded:SkinOffer_3:Suggested", 0.0},
        {"Rewarded:SkinOffer_3:Opened", 0.0},
        {"Rewarded:Coins:Taken", 0.0},  // the reward event's first argument is what names it
        {"Rewarded:recorded:Closed", 0.0},
        {"Rewarded:timeout:Failed", 0.0},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(RewardedAnalyticsTest, UsesItsAuthoredStringsAndStopsWhenDestroyed) {
    // The component is already awake at this point, so the new strings count only because the name
    // is put together when the event arrives: "RV/", "Perks_Reload" and "/offer".
    analytics->EventPrefix = "RV/";
    analytics->SuggestedSuffix = "/offer";
    service->InformAdVideoSuggested("Perks_Reload");
    EXPECT_EQ(Events(), (std::vector<sdk::DesignEvent>{{"RV/Perks_Reload/offer", 0.0}}));

    // The fixture still holds the service, so it outlives the analytics and can go on raising
    // events after the component is gone.
    run.world.world().Destroy(analytics->gameObject());
    run.world.Step();
    // The event count alone would not reveal a handler that still reached the destroyed component;
    // the captured errors are searched for that.
    eng::Log::BeginCapture();
    service->InformAdVideoSuggested("Perks_Reload");
    service->OnRewardedVideoAdClosed.Invoke("x");
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The one event is the offer recorded before the component was destroyed.
    EXPECT_EQ(Events().size(), 1u);
}

TEST(QuellRewardedVideoAnalytics, DoesNothingWithoutAService) {
    AdsRun run;
    // No setup function is passed, so the service field is never assigned. Waking, starting and a
    // further frame must all cope with that, and the component must not find the service created
    // below by itself.
    run.Make<QuellRewardedVideoAnalytics>("Analytics");
    QuellRewardedVideoService service;
    service.InformAdVideoSuggested("SkinShop_1");
    run.world.Step();
    EXPECT_TRUE(run.sdk.DesignEvents().empty());
}

}  // namespace
}  // namespace vorn::test
