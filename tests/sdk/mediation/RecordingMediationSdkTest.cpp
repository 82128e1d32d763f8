// The recording mediation SDK: every call kept in order, adverts answered only when a test plays them, and the
// run's recorder behind MediationSdk::Get starting clean in every world.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/mediation/RecordingMediationSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sdk {
namespace {

// Drives a recorder that logs each request in order and raises advert events only when the test
// plays, closes or fails a pending request. The fixture subscribes to the recorder's events and
// turns them into short strings in one list, so a test can compare what the game would hear, and
// in which order, with a single expected vector. Requests and answers are therefore checked
// separately: Calls for what was asked, heard for what came back. The last test leaves the fixture
// aside and checks which SDK MediationSdk::Get hands out and how a new world resets it.
class RecordingMediationSdkTest : public testing::Test {
protected:
    RecordingMediationSdkTest() {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        recorder.OnRewardedVideoAdStartedEvent.Add([this](const std::string& t) { heard.push_back("started " + t); });
        recorder.OnRewardedVideoAdRewardedEvent.Add([this](const AdReward& r) {
            heard.push_back("rewarded " + r.name + " " + std::to_string(r.amount));
        });
        recorder.OnRewardedVideoAdClosedEvent.Add([this](const std::string& t) { heard.push_back("closed " + t); });
        recorder.OnRewardedVideoAdShowFailedEvent.Add([this](const std::string& t) {
            heard.push_back("failed " + t);
        });
        // Only the flag is recorded, so the expected lists need just the two words and no advert
        // name.
        recorder.OnRewardedVideoAvailabilityChangedEvent.Add([this](bool available, const std::string&) {
            heard.push_back(available ? "available" : "unavailable");
        });
        recorder.OnInterstitialAdShowSucceededEvent.Add([this](const std::string&) { heard.push_back("is shown"); });
        recorder.OnInterstitialAdClosedEvent.Add([this] { heard.push_back("is closed"); });
        recorder.OnInterstitialAdShowFailedEvent.Add([this](const std::string& t) {
            heard.push_back("is failed " + t);
        });
        recorder.OnBannerAdLoadedEvent.Add([this](const std::string&) { heard.push_back("banner loaded"); });
    }

    RecordingMediationSdk recorder;
    std::vector<std::string> heard;
};

TEST_F(RecordingMediationSdkTest, DesignEventsAreRecordedInOrderWithTheirValues) {
    const std::vector<DesignEvent> sent{
        {"Advanced_progression:Start:GameSugar_AsSoldier:1", 0},
        {"Level:GameSugar_AsSoldier:Duration", 12.75},
        {"DailyRewards:Claimed"},  // no value
        {"Coins:Wallet:Level_3", 340},
        {"Level:GameSugar_AsSoldier:Duration", 12.75},  // the same event again is a second record
    };
    for (const DesignEvent& e : sent) recorder.TrackDesignEvent(e);
    // The whole list is compared, so order, names and values must all match, and the repeated
    // Duration event must appear twice.
    EXPECT_EQ(recorder.DesignEvents(), sent);
    // An event sent without a value keeps an empty optional, which differs from the explicit 0 of
    // the first event.
    EXPECT_FALSE(recorder.DesignEvents()[2].value.has_value());
    EXPECT_EQ(recorder.Count(MediationCallKind::DesignEvent), 5);
}

TEST_F(RecordingMediationSdkTest, EveryKindOfCallIsKeptInOneOrderedLog) {
    eng::Log::BeginCapture();
    recorder.GameplayStarted();
    recorder.LevelStarted("Game_RedGreenLight_AsSoldier");
    recorder.TrackDesignEvent({"Shots_fired:Game_RedGreenLight_AsSoldier:1:4", 0});
    recorder.LevelFailed();
    recorder.TrackRewardedAdSuggested("LevelFailed_Skip");
    recorder.TrackRewardedAdTriggered("LevelFailed_Skip");
    recorder.SetCurrentRewardedAdName("LevelFailed_Skip");
    recorder.ShowRewardedVideo("");
    recorder.LevelCompleted();
    recorder.MainMenuLoaded();
    recorder.LoadBanner({BannerSize::Standard, BannerPosition::Bottom, "", {0, 0, 0, 0}});
    recorder.ShowBanner();
    recorder.HideBanner();
    recorder.DestroyBanner();
    recorder.ShowInterstitial("");
    const std::vector<MediationCall> expected{
        {MediationCallKind::GameplayStarted, "", std::nullopt},
        {MediationCallKind::LevelStarted, "Game_RedGreenLight_AsSoldier", std::nullopt},
        {MediationCallKind::DesignEvent, "Shots_fired:Game_RedGreenLight_AsSoldier:1:4", 0.0},
        {MediationCallKind::LevelFailed, "", std::nullopt},
        {MediationCallKind::RewardedAdSuggested, "LevelFailed_Skip", std::nullopt},
        {MediationCallKind::RewardedAdTriggered, "LevelFailed_Skip", std::nullopt},
        {MediationCallKind::CurrentRewardedAdName, "LevelFailed_Skip", std::nullopt},
        {MediationCallKind::ShowRewardedVideo, "", std::nullopt},
        {MediationCallKind::LevelCompleted, "", std::nullopt},
        {MediationCallKind::MainMenuLoaded, "", std::nullopt},
        {MediationCallKind::LoadBanner, "", std::nullopt},
        {MediationCallKind::ShowBanner, "", std::nullopt},
        {MediationCallKind::HideBanner, "", std::nullopt},
        {MediationCallKind::DestroyBanner, "", std::nullopt},
        {MediationCallKind::ShowInterstitial, "", std::nullopt},
    };
    // Fifteen calls give fifteen records. Calls that carry no text or value still get one, with an
    // empty name and nullopt, so the position of each call in the log is kept.
    EXPECT_EQ(recorder.Calls(), expected);
    EXPECT_EQ(recorder.currentRewardedAdName(), "LevelFailed_Skip");
    // The last banner request can still be read after DestroyBanner. The assert stops the test
    // before the optional is dereferenced on the next line.
    ASSERT_TRUE(recorder.lastBannerRequest().has_value());
    EXPECT_EQ(recorder.lastBannerRequest()->position, BannerPosition::Bottom);
    EXPECT_TRUE(eng::Log::CapturedContains("Shots_fired:Game_RedGreenLight_AsSoldier:1:4"));
    EXPECT_TRUE(eng::Log::CapturedContains("level started 'Game_RedGreenLight_AsSoldier'"));
    eng::Log::EndCapture();
    EXPECT_TRUE(heard.empty()) << "asking is not being answered";
}

TEST_F(RecordingMediationSdkTest, AdvertsAnswerOnlyAPendingRequestInTheOrderTheyPlay) {
    // With nothing pending, the answering methods return false and raise no event, which the empty
    // heard list confirms.
    EXPECT_FALSE(recorder.PlayRewardedVideo({"coins", 1})) << "nothing was asked";
    EXPECT_FALSE(recorder.PlayInterstitial());
    EXPECT_FALSE(recorder.DeliverBannerLoaded());
    EXPECT_TRUE(heard.empty());

    recorder.ShowRewardedVideo("");
    recorder.ShowRewardedVideo("");
    recorder.ShowRewardedVideo("");
    // Requests add up rather than replace each other, and each answer uses up one: three requests
    // are met by a reward, an early close and a failure, so the fourth attempt returns false.
    EXPECT_EQ(recorder.pendingRewardedVideos(), 3);
    EXPECT_TRUE(recorder.PlayRewardedVideo({"coins", 2}));
    EXPECT_TRUE(recorder.CloseRewardedVideoEarly());
    EXPECT_TRUE(recorder.FailRewardedVideo("no fill"));
    EXPECT_FALSE(recorder.PlayRewardedVideo({"coins", 2}));
    recorder.ShowInterstitial("");
    recorder.ShowInterstitial("");
    EXPECT_TRUE(recorder.PlayInterstitial());
    EXPECT_TRUE(recorder.FailInterstitial("timeout"));
    recorder.LoadBanner({});
    EXPECT_TRUE(recorder.DeliverBannerLoaded());

    const std::vector<std::string> expected{
        "started recorded", "rewarded coins 2", "closed recorded",  // watched to the end
        "started recorded", "closed recorded",                      // closed early: no reward
        "failed no fill",
        "is shown", "is closed",
        "is failed timeout",
        "banner loaded",
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(RecordingMediationSdkTest, AvailabilityChangesAreNotifiedOnlyWhenTheyChange) {
    EXPECT_TRUE(recorder.IsRewardedVideoAvailable());
    EXPECT_TRUE(recorder.IsInterstitialAvailable());
    // Availability starts as true, so this call is no change. Of the four calls only true to false
    // and false to true notify, which gives two entries.
    recorder.SetRewardedVideoAvailable(true);
    recorder.SetRewardedVideoAvailable(false);
    recorder.SetRewardedVideoAvailable(false);
    recorder.SetRewardedVideoAvailable(true);
    // Interstitial availability is a separate flag: changing it must not raise the rewarded video
    // event, so heard stays at two entries.
    recorder.SetInterstitialAvailable(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "available"}));
    EXPECT_FALSE(recorder.IsInterstitialAvailable());
}

TEST_F(RecordingMediationSdkTest, ClearForgetsCallsAndPendingAdvertsButKeepsListeners) {
    recorder.TrackDesignEvent({"A", 1});
    recorder.ShowRewardedVideo("");
    recorder.Clear();
    EXPECT_TRUE(recorder.Calls().empty());
    // The request made before Clear is gone, so there is nothing left to play.
    EXPECT_FALSE(recorder.PlayRewardedVideo({"coins", 1}));
    recorder.ShowRewardedVideo("");
    EXPECT_TRUE(recorder.PlayRewardedVideo({"coins", 1}));
    // The handlers added in the fixture's constructor still fire after Clear; the first entry
    // comes from the video asked for afterwards.
    EXPECT_EQ(heard.front(), "started recorded");
}

// Uses a plain TEST because it needs the run's own recorder and a world it can destroy and replace
// midway.
TEST(MediationSdkAccessTest, TheGameTalksToTheInstalledSdkElseTheRunRecorder) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    auto world = std::make_unique<eng::World>(eng::World::Options{1});
    // Casting the address rather than the reference gives null on a mismatch instead of throwing,
    // so the assert below can report it.
    auto* runRecorder = dynamic_cast<RecordingMediationSdk*>(&MediationSdk::Get());
    ASSERT_NE(runRecorder, nullptr);
    MediationSdk::Get().TrackDesignEvent({"RatePopup:Rate", 0});
    EXPECT_EQ(runRecorder->DesignEvents().size(), 1u);

    RecordingMediationSdk installed;
    MediationSdk::Use(&installed);
    MediationSdk::Get().TrackDesignEvent({"RatePopup:Close", 0});
    // Use holds a pointer to a local, so it is taken back before installed goes out of scope;
    // passing null makes Get return the run recorder again.
    MediationSdk::Use(nullptr);
    EXPECT_EQ(installed.DesignEvents(), (std::vector<DesignEvent>{{"RatePopup:Close", 0}}));
    // The count is still 1: RatePopup:Close went only to the installed SDK and was not copied to
    // the run recorder.
    EXPECT_EQ(runRecorder->DesignEvents().size(), 1u);
    EXPECT_EQ(&MediationSdk::Get(), runRecorder);

    // A new world starts the run recorder empty, without last world's listeners and with adverts available.
    int rewards = 0;
    runRecorder->OnRewardedVideoAdRewardedEvent.Add([&](const AdReward&) { ++rewards; });
    runRecorder->SetInterstitialAvailable(false);
    // The old world is destroyed first. Assigning the new one directly would construct it while
    // the old one was still alive.
    world.reset();
    world = std::make_unique<eng::World>(eng::World::Options{2});
    // The pointer taken in the first world is still used here: the run recorder outlives the
    // worlds and is emptied in place.
    EXPECT_TRUE(runRecorder->Calls().empty());
    EXPECT_TRUE(runRecorder->IsInterstitialAvailable());
    runRecorder->ShowRewardedVideo("");
    EXPECT_TRUE(runRecorder->PlayRewardedVideo({"coins", 1}));
    // The play above succeeded, yet the count stays 0, so the listener added in the first world
    // was dropped.
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace sdk
