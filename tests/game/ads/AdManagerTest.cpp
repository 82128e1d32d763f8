// The advert manager: rewarded videos and their rewards, interstitial pacing, the banner, and the pause of the
// game while a full-screen advert plays.
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsTypeDataListener.h"
#include "game/ads/QuellRewardedVideoService.h"
#include "game/ads/WatchAdButton.h"
#include "game/core/EventManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAnimation.h"
#include "tests/game/ads/AdsRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

using Kind = sdk::MediationCallKind;
using Sdk = sdk::RecordingMediationSdk;
using Answer = std::function<bool(Sdk&)>;

// Without the RewardVideo bit a click must still pay, straight away and without a call to the SDK,
// so that offers keep working for a player who has these adverts switched off.
TEST(AdManager, WithRewardedVideosOffEveryButtonGrantsAtOnceWithoutAnAdvert) {
    AdsRun run;
    run.MakeManager(AdsType::Banner | AdsType::Interstitial);
    std::vector<WatchAdButton*> buttons;
    std::vector<std::string> granted;
    for (const char* placement : {"LevelComplete_ExtraMoney", "SkinOffer_3", "GameOffer_cookie"}) {
        // The Button is added in the setup callback, so button() has one to return when the clicks
        // are sent below.
        WatchAdButton* button = run.Make<WatchAdButton>(placement, [](WatchAdButton& b) {
            b.gameObject().AddComponent<eng::Button>();
        });
        // The action keeps the placement pointer by value, because the loop variable changes
        // before the clicks come. It points at a string literal, which outlives the loop.
        button->Activate(placement, [&granted, placement] { granted.emplace_back(placement); });
        buttons.push_back(button);
    }
    // Clicked in the order of creation, which is why the granted list can be compared in order.
    for (WatchAdButton* button : buttons) button->button()->onClick.Invoke();

    EXPECT_EQ(granted, (std::vector<std::string>{"LevelComplete_ExtraMoney", "SkinOffer_3", "GameOffer_cookie"}));
    EXPECT_EQ(run.Calls(Kind::ShowRewardedVideo), 0);
    EXPECT_EQ(AdManager::Instance()->rewardedVideoAdWatched, 0);  // no advert was watched
}

TEST(AdManager, TheRewardRunsOnlyWhenTheVideoIsWatchedToTheEnd) {
    AdsRun run;
    // The answer plays the network's part and ends the pending video in one particular way. The
    // last field is both the number of rewards and the number of watched videos expected from it.
    struct Case {
        const char* name;
        Answer answer;
        int granted;
    };
    const std::vector<Case> cases{
        {"watched", [](Sdk& s) { return s.PlayRewardedVideo(kCoins); }, 1},
        {"closed early", [](Sdk& s) { return s.CloseRewardedVideoEarly(); }, 0},
        {"failed", [](Sdk& s) { return s.FailRewardedVideo("no fill"); }, 0},
    };
    // One manager serves all the cases, so anything left over from a closed or failed video would
    // show up in the next case.
    AdManager* manager = run.MakeManager(AdsType::All);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset because the manager is shared; otherwise the count would include videos from
        // earlier cases.
        manager->rewardedVideoAdWatched = 0;
        int granted = 0;
        AdsRun::Request(granted);
        EXPECT_EQ(granted, 0);  // nothing before the network answers
        // Fails if the SDK had no video to answer, which would make the checks below meaningless.
        ASSERT_TRUE(c.answer(run.sdk));
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(manager->rewardedVideoAdWatched, c.granted);

        // The offer stays usable: pressing again asks for another video, which can still pay.
        AdsRun::Request(granted);
        ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
        // One more reward, not two: the request that ended unpaid must not be paid along with the
        // new one. The count is 2 after a watched video and 1 after a closed or failed one.
        EXPECT_EQ(granted, c.granted + 1);
    }
    // Three cases with two requests each.
    EXPECT_EQ(run.Calls(Kind::ShowRewardedVideo), 6);
    for (const sdk::MediationCall& call : run.sdk.Calls()) {
        if (call.kind == Kind::ShowRewardedVideo) {
            EXPECT_EQ(call.text, "");  // no placement goes to the SDK
        }
    }
}

// Paying a reward uses it up. If the action stayed in place, a later video with no request behind
// it would pay the same reward again.
TEST(AdManager, ARewardActionRunsAtMostOncePerRequest) {
    AdsRun run;
    AdManager* manager = run.MakeManager(AdsType::All);
    int first = 0;
    AdsRun::Request(first);
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    ASSERT_EQ(first, 1);
    // The action is held in a static slot, which has to be empty once it has run.
    EXPECT_FALSE(AdManager::rewardedVideoAdAction.get());

    // A video the platform started itself (through its service) pays nothing the button asked for earlier.
    QuellRewardedVideoService service;
    // Goes through the service and not through the event, so no reward action is set for this
    // video.
    ASSERT_TRUE(service.ShowRewardedVideo("platform"));
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    EXPECT_EQ(first, 1);
    // Counting and paying are separate: one requested video and one started by the platform make
    // 2, though only the first paid.
    EXPECT_EQ(manager->rewardedVideoAdWatched, 2);  // it still counts as a watched video
}

// There is a single slot for the reward, so a new request replaces the one before it, and the
// replaced reward is lost.
TEST(AdManager, TheLatestRequestsRewardIsTheOneGranted) {
    AdsRun run;
    run.MakeManager(AdsType::All);
    int replaced = 0, latest = 0, chained = 0;
    AdsRun::Request(replaced);
    // The latest request's reward asks for a further video while it runs; that one's reward must survive.
    EventManager::Fire_showRewardedVideoAd([&] {
        // This runs while the manager is paying the reward. The slot has to be emptied before the
        // action is called; emptied afterwards, it would wipe out the request made here.
        ++latest;
        AdsRun::Request(chained);
    });
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(latest, 1);
    EXPECT_EQ(chained, 0);
    // Three requests were made, so three videos are played. The last two pay the chained reward
    // once between them and do not repeat the latest one.
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));  // the chained request's own video
    EXPECT_EQ(latest, 1);
    EXPECT_EQ(chained, 1);
}

// The check at level load counts loads and passes over the first. With interstitials on and one
// available, shown is therefore checks - 1: 1 gives 0, 2 gives 1 and 4 gives 3.
TEST(AdManager, InterstitialChecksAtLevelLoadSkipTheFirstAndFollowTheSetting) {
    struct Case {
        const char* name;
        AdsType ads;
        bool available;
        int checks;
        int shown;
    };
    const std::vector<Case> cases{
        {"first load of the run", AdsType::All, true, 1, 0},
        {"second load", AdsType::All, true, 2, 1},
        {"every later load", AdsType::All, true, 4, 3},
        {"interstitials off", AdsType::Banner | AdsType::RewardVideo, true, 3, 0},
        {"none available", AdsType::All, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;  // a fresh run per case
        run.sdk.SetInterstitialAvailable(c.available);
        AdManager* manager = run.MakeManager(c.ads);
        // Each event stands for one level load.
        for (int i = 0; i < c.checks; ++i) EventManager::Fire_onCheckISAd();
        // The load is counted even when no advert follows, be it switched off or unavailable.
        EXPECT_EQ(manager->levelsLoaded, c.checks);
        EXPECT_EQ(run.Calls(Kind::ShowInterstitial), c.shown);
    }
}

// A player who has just watched a rewarded video is spared the interstitial at the next load. The
// watched counter carries this from the result screen, where it is reset, to the following check.
TEST(AdManager, ARewardedVideoWatchedAfterTheResultResetSuppressesTheNextLoadsInterstitial) {
    AdsRun run;
    run.MakeManager(AdsType::All);
    int granted = 0;
    EventManager::Fire_onCheckISAd();  // first level
    EventManager::Fire_onResetRewardedVideoWatchCount();  // its result screen opens
    AdsRun::Request(granted);
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    EventManager::Fire_onCheckISAd();  // second level
    // A second load would normally show one, so the zero here comes from the watched video.
    EXPECT_EQ(run.Calls(Kind::ShowInterstitial), 0);

    // Back to zero and no video this time, so the third load shows its interstitial again.
    EventManager::Fire_onResetRewardedVideoWatchCount();  // no video on this result screen
    EventManager::Fire_onCheckISAd();
    EXPECT_EQ(run.Calls(Kind::ShowInterstitial), 1);
    // Interstitials follow the same rule as rewarded videos: the SDK is called with an empty
    // placement.
    for (const sdk::MediationCall& call : run.sdk.Calls()) {
        if (call.kind == Kind::ShowInterstitial) {
            EXPECT_EQ(call.text, "");
        }
    }
}

// This event goes straight to the SDK if the setting and availability allow it. There is no
// first-load exception, so two events on a fresh run give two adverts.
TEST(AdManager, InterstitialsAskedInsideALevelAreNotPacedButFollowTheSetting) {
    struct Case { AdsType ads; bool available; int shown; };
    const std::vector<Case> cases{
        {AdsType::All, true, 2},
        {AdsType::Interstitial, true, 2},
        {AdsType::Banner | AdsType::RewardVideo, true, 0},
        {AdsType::All, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ads));
        AdsRun run;  // a fresh run per case
        run.sdk.SetInterstitialAvailable(c.available);
        run.MakeManager(c.ads);
        EventManager::Fire_showInterstitial();  // before any level-load check
        EventManager::Fire_showInterstitial();
        EXPECT_EQ(run.Calls(Kind::ShowInterstitial), c.shown);
    }
}

// Loading does not look at the setting, but showing does: with banners off the banner is still
// requested and then not shown when it arrives.
TEST(AdManager, TheBannerIsLoadedAtStartAndShownWhenReadyIfBannersAreOn) {
    struct Case { AdsType ads; int shown; };
    for (const Case& c : std::vector<Case>{{AdsType::All, 1}, {AdsType::Banner, 1}, {AdsType::Interstitial, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.ads));
        AdsRun run;  // a fresh run per case
        run.MakeManager(c.ads);
        ASSERT_EQ(run.Calls(Kind::LoadBanner), 1);
        // Equal to a default-constructed request, so a change to those defaults changes what this
        // accepts.
        EXPECT_EQ(run.sdk.lastBannerRequest(), sdk::BannerRequest{});  // standard, bottom, no placement, transparent
        EXPECT_EQ(run.Calls(Kind::ShowBanner), 0);  // not before it is ready
        // Reports the banner as ready, which is the moment the manager looks at the setting.
        ASSERT_TRUE(run.sdk.DeliverBannerLoaded());
        EXPECT_EQ(run.Calls(Kind::ShowBanner), c.shown);
    }
}

// Turning banners off is final for the run: the banner is destroyed, and turning them on again
// changes the stored setting without loading a new one.
TEST(AdManager, ClearingTheBannerBitDestroysTheBannerAndSettingItAgainLoadsNone) {
    AdsRun run;
    AdManager* manager = run.MakeManager(AdsType::All);
    auto* listener = manager->gameObject().AddComponent<AdsTypeDataListener>();
    // The listener watches the same data object that the manager edits, and passes a change on to
    // OnAdsTypeChanged through the handler added below.
    listener->adsTypeData = manager->playerAdsType;
    // AddComponent enabled the listener before it had its data. Switching it off and on lets it
    // subscribe now that the data is set.
    listener->SetEnabled(false);
    listener->SetEnabled(true);  // listens from its (re)enable on
    listener->onChanged.Add(manager, &AdManager::OnAdsTypeChanged);
    ASSERT_TRUE(run.sdk.DeliverBannerLoaded());
    ASSERT_EQ(run.Calls(Kind::ShowBanner), 1);

    manager->SetBannersEnabled(false);
    EXPECT_EQ(manager->playerAdsType->Value(), AdsType::Interstitial | AdsType::RewardVideo);
    EXPECT_EQ(run.Calls(Kind::DestroyBanner), 1);

    manager->SetBannersEnabled(true);
    // Gives a delayed reload time to happen, so that the unchanged counts below mean something.
    run.world.RunFor(1);
    EXPECT_EQ(run.Calls(Kind::LoadBanner), 1);
    EXPECT_EQ(run.Calls(Kind::ShowBanner), 1);
    EXPECT_EQ(run.Calls(Kind::DestroyBanner), 1);

    // OnAdsTypeChanged hears about this change too, so it has to look at the banner bit and not
    // treat any change as a reason to destroy.
    manager->SetInterstitialsEnabled(false);  // a change that keeps banners on leaves the banner alone
    EXPECT_EQ(run.Calls(Kind::DestroyBanner), 1);
}

// Each setter must change its own bit, leave the other two as they were and store the result at
// once.
TEST(AdManager, TheEnabledPropertiesEditOneBitOfTheStoredSet) {
    AdsRun run;
    struct Case {
        // A pointer to the setter lets one loop run all three of them.
        void (AdManager::*set)(bool);
        bool value;
        AdsType from, to;
    };
    // The last row sets a bit that is already on, which must leave the set unchanged; toggling the
    // bit would clear it.
    const std::vector<Case> cases{
        {&AdManager::SetBannersEnabled, false, AdsType::All, AdsType::Interstitial | AdsType::RewardVideo},
        {&AdManager::SetInterstitialsEnabled, false, AdsType::All, AdsType::Banner | AdsType::RewardVideo},
        {&AdManager::SetRewardVideoEnabled, false, AdsType::All, AdsType::Banner | AdsType::Interstitial},
        {&AdManager::SetRewardVideoEnabled, true, AdsType::Banner, AdsType::Banner | AdsType::RewardVideo},
        {&AdManager::SetBannersEnabled, true, AdsType::Banner, AdsType::Banner},
    };
    AdManager* manager = run.MakeManager(AdsType::All);
    for (const Case& c : cases) {
        // Written afresh for each case, so the result of the one before does not matter even
        // though the manager is shared.
        manager->playerAdsType->SetValue(c.from);
        (manager->*c.set)(c.value);
        EXPECT_EQ(manager->playerAdsType->Value(), c.to);
        // The fallback of -1 matches none of the expected sets, so a value that was not stored
        // cannot pass for a stored one.
        EXPECT_EQ(eng::Prefs::GetInt(AdsTypeData::kKey, -1), static_cast<int>(c.to));
        EXPECT_EQ(manager->BannersEnabled(), (c.to & AdsType::Banner) != AdsType::None);
        EXPECT_EQ(manager->InterstitialsEnabled(), (c.to & AdsType::Interstitial) != AdsType::None);
        EXPECT_EQ(manager->RewardVideoEnabled(), (c.to & AdsType::RewardVideo) != AdsType::None);
    }
}

// Stands for the game running on an iPhone, the one platform where adverts pause the game.
class IPhoneAdManager : public AdManager {
protected:
    // Only the answer about the platform is replaced. The pausing and resuming under test are the
    // manager's own code.
    bool PausesForFullScreenAds() const override { return true; }
};

// Checks the clock and the sound at two moments: while the advert is on screen and after it has
// gone. The closed-early case matters because a game resumed by the reward alone would stay frozen
// there.
TEST(AdManager, OnlyAnIPhoneStopsTheClockAndTheSoundWhileAFullScreenAdvertPlays) {
    struct Case {
        const char* name;
        bool iPhone;
        bool interstitial;
        Answer play;
    };
    const std::vector<Case> cases{
        {"iPhone rewarded", true, false, [](Sdk& s) { return s.PlayRewardedVideo(kCoins); }},
        {"iPhone rewarded closed early", true, false,
         [](Sdk& s) { return s.CloseRewardedVideoEarly(); }},
        {"iPhone interstitial", true, true, [](Sdk& s) { return s.PlayInterstitial(); }},
        {"desktop rewarded", false, false, [](Sdk& s) { return s.PlayRewardedVideo(kCoins); }},
        {"desktop interstitial", false, true, [](Sdk& s) { return s.PlayInterstitial(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;  // a fresh run per case
        if (c.iPhone) run.MakeManager<IPhoneAdManager>(AdsType::All);
        else run.MakeManager(AdsType::All);
        // Neither 0 nor 1, the two values expected below, so the test fails if the callback was
        // not called at all.
        float scaleDuring = -1;
        bool soundPausedDuring = false;
        // Samples the global clock and sound state from inside the SDK's event, as both are back
        // to normal by the time the play call returns.
        auto during = [&](const std::string&) {
            scaleDuring = eng::Time::timeScale();
            soundPausedDuring = eng::AudioListener::pause();
        };
        // Added after the manager's own handlers, so they see what the manager did when the advert appeared.
        run.sdk.OnRewardedVideoAdStartedEvent.Add(during);
        // The same probe serves both kinds of advert; a case triggers just the one it plays.
        run.sdk.OnInterstitialAdShowSucceededEvent.Add(during);

        int granted = 0;
        if (c.interstitial) EventManager::Fire_showInterstitial();
        else AdsRun::Request(granted);
        ASSERT_TRUE(c.play(run.sdk));
        // A time scale of 0 stops scaled time on the iPhone, while elsewhere the game keeps
        // running at 1.
        EXPECT_FLOAT_EQ(scaleDuring, c.iPhone ? 0.0f : 1.0f);
        EXPECT_EQ(soundPausedDuring, c.iPhone);
        // Holds in all the cases: whatever was paused has to be running again once the advert is
        // over.
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(eng::AudioListener::pause());
    }
}

// The manager lives in the persistent scene and listens to global events and to the SDK.
// Destroying it therefore has to remove its handlers as well, or a later event would call into a
// dead object.
TEST(AdManager, TheManagerOutlivesSceneLoadsAndLeavesTheBusWhenDestroyed) {
    AdsRun run;
    AdManager* manager = run.MakeManager(AdsType::All);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(&manager->gameObject().scene(), &run.world.world().persistentScene());

    // Capturing starts before the destruction, so an error logged at any point from here on is
    // caught.
    eng::Log::BeginCapture();
    run.world.world().Destroy(manager->gameObject());
    // The step lets the destruction finish before Instance is expected to be null.
    run.world.Step();
    EXPECT_EQ(AdManager::Instance(), nullptr);
    int granted = 0;
    AdsRun::Request(granted);  // nobody answers any more, and no handler of the dead manager is left behind
    EventManager::Fire_onCheckISAd();
    // Covers the SDK's side: with banners on, a handler still attached here would show the banner.
    run.sdk.DeliverBannerLoaded();
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    // Ends the capture that was begun above, so it does not run on into other tests.
    eng::Log::EndCapture();
    EXPECT_EQ(run.Calls(Kind::ShowRewardedVideo), 0);
    EXPECT_EQ(run.Calls(Kind::ShowBanner), 0);
}

}  // namespace
}  // namespace vorn::test
