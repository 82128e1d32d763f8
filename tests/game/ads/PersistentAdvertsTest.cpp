// The run-long advert objects: the SDK starter, and the first scene that puts the advert manager, the services
// and their analytics under its persistent root; a second run starts without any of the first run's state.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "game/ads/AdServices.h"
#include "game/ads/InterstitialService.h"
#include "game/ads/QuellInterstitialService.h"
#include "game/ads/RewardedVideoService.h"
#include "game/ads/SDKManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "sdk/social/SocialSdk.h"
#include "tests/game/ads/AdsRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace vorn::test {
namespace {

using Kind = sdk::MediationCallKind;
using sdk::SocialSdk;

TEST(SDKManager, StartsTheSocialSdkOnceAndReportsTheAppActiveAtStartAndOnEveryResume) {
    AdsRun run;
    // Cleared first, so that the true value checked later can only have been set by the manager.
    eng::Screen::SetNeverSleep(false);
    eng::Log::BeginCapture();
    SDKManager* manager = run.Make<SDKManager>("SDKManager");
    EXPECT_TRUE(eng::Log::CapturedContains("analytics SDK initialised"));
    eng::Log::EndCapture();

    EXPECT_EQ(SDKManager::Instance(), manager);
    // The object was created like any other, so finding it in the persistent scene shows that the
    // component moved it there.
    EXPECT_EQ(&manager->gameObject().scene(), &run.world.world().persistentScene());
    EXPECT_TRUE(eng::Screen::neverSleep());
    EXPECT_TRUE(SocialSdk::IsInitialised());
    EXPECT_EQ(SocialSdk::initialiseCount(), 1);
    EXPECT_EQ(SocialSdk::activateAppCount(), 1);

    // Pausing adds nothing, and each resume adds one report, even a second resume with no pause
    // between: 1 from the start plus 2 gives 3.
    manager->OnApplicationPause(true);
    EXPECT_EQ(SocialSdk::activateAppCount(), 1);
    manager->OnApplicationPause(false);
    manager->OnApplicationPause(false);
    EXPECT_EQ(SocialSdk::activateAppCount(), 3);
    EXPECT_EQ(SocialSdk::initialiseCount(), 1);
}

TEST(SDKManager, ASocialSdkStartedEarlierIsOnlyToldTheAppIsActive) {
    AdsRun run;
    // Counts as the one initialisation. The manager then has to skip its own but still report the
    // app as active, which leaves both counts at 1.
    SocialSdk::Initialise({});
    run.Make<SDKManager>("SDKManager");
    EXPECT_EQ(SocialSdk::initialiseCount(), 1);
    EXPECT_EQ(SocialSdk::activateAppCount(), 1);
}

class FirstScene : public testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so the old one is kept and put back in
        // TearDown; otherwise later tests would read from this directory.
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        // Scenes and prefabs must be registered before Load can open a scene. This runs before
        // each test of the fixture, so registering them again has to be harmless.
        BuildList::Register();
        AllPrefabs::Register();
    }
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }

    static void Load(AdsRun& run) {
        run.world.world().LoadScene(static_cast<int>(SceneIndex::GDPR));
        // The frame after loading lets the scene's objects start before a test looks at them.
        run.world.Step();
    }

    // Compares names only; the value of the event is ignored.
    static bool Designed(const AdsRun& run, const std::string& name) {
        const std::vector<sdk::DesignEvent> events = run.sdk.DesignEvents();
        return std::any_of(events.begin(), events.end(), [&](const sdk::DesignEvent& e) { return e.name == name; });
    }

    std::filesystem::path previousRoot_;
};

TEST_F(FirstScene, HoldsTheAdvertObjectsForTheWholeRun) {
    AdsRun run;
    // Capture starts before the load, so the error check further down covers the start-up as well
    // as the move to the tutorial.
    eng::Log::BeginCapture();
    Load(run);
    AdManager* manager = AdManager::Instance();
    AdServices* services = AdServices::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(services, nullptr);
    ASSERT_NE(SDKManager::Instance(), nullptr);
    ASSERT_NE(services->RewardedVideo(), nullptr);
    ASSERT_NE(services->Interstitial(), nullptr);
    // The manager has to hold the very asset that the rest of the game changes; an equal copy
    // would miss those changes.
    EXPECT_EQ(manager->playerAdsType, AdsTypeData::Asset());
    EXPECT_EQ(run.Calls(Kind::LoadBanner), 1);

    // The analytics listen to the rewarded-video service the platform is given.
    services->RewardedVideo()->InformAdVideoSuggested("GameOffer_cookie");
    EXPECT_TRUE(Designed(run, "Rewarded:GameOffer_cookie:Suggested"));

    // The stored setting is bound to the banner: switching banners off takes the shown one away.
    ASSERT_TRUE(run.sdk.DeliverBannerLoaded());
    EXPECT_EQ(run.Calls(Kind::ShowBanner), 1);
    // Turning banners off destroys the shown banner instead of merely hiding it.
    manager->SetBannersEnabled(false);
    EXPECT_EQ(run.Calls(Kind::DestroyBanner), 1);

    // The start-up opens the tutorial; the advert objects come along.
    ASSERT_TRUE(run.world.RunUntil([] { return GameManager::currentGameScene == SceneIndex::Tutorial; }, 5));
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The same pointers show that the objects were carried over, not created again by the new
    // scene.
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(AdServices::Instance(), services);
    EXPECT_EQ(&manager->gameObject().scene(), &run.world.world().persistentScene());
    EXPECT_EQ(&services->gameObject().scene(), &run.world.world().persistentScene());
    int granted = 0;
    // The request goes through the global event, as a button would send it, and the reward comes
    // back from the SDK. This proves that the chain from manager to service, and the analytics on
    // it, still works after the scene change.
    AdsRun::Request(granted);
    ASSERT_TRUE(run.sdk.PlayRewardedVideo(kCoins));
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(Designed(run, "Rewarded:Coins:Taken"));
}

TEST_F(FirstScene, TheRunsSdkMayGoBeforeTheWorldAsTheAppTearsDown) {
    // AdsRun is not used because it keeps its SDK alive longer than its world. Here the world is
    // declared first and so destroyed last, after the recorder.
    TestWorld world;
    auto recorder = std::make_unique<sdk::RecordingMediationSdk>();
    sdk::MediationSdk::Use(recorder.get());
    world.world().LoadScene(static_cast<int>(SceneIndex::GDPR));
    world.Step();
    // Without a live manager the teardown would have nothing to exercise and the test would pass
    // emptily.
    ASSERT_NE(AdManager::Instance(), nullptr);
    // The installed pointer is cleared before the recorder is freed, so it never refers to a dead
    // object.
    sdk::MediationSdk::Use(nullptr);
    recorder.reset();
    // The world goes now; nothing of it may touch the SDK that went first (the sanitised build checks).
}

TEST_F(FirstScene, ASecondRunStartsWithNoneOfTheFirstRunsAdvertState) {
    {
        // This block leaves state behind on purpose: a pending reward action, interstitials
        // switched off and one counted interstitial check.
        AdsRun run;
        Load(run);
        EventManager::Fire_showRewardedVideoAd([] {});  // remembered until a reward that never comes
        AdServices::Instance()->Interstitial()->SetInterstitialsEnabled(false);
        EventManager::Fire_onCheckISAd();
        // Confirms that the action really was stored, otherwise finding none in the next run would
        // prove nothing.
        ASSERT_TRUE(AdManager::rewardedVideoAdAction.get());
    }
    AdsRun next;
    // Checked before any scene is loaded, so these values come from the end of the first run or
    // the start of this one, not from new objects overwriting the old state.
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdServices::Instance(), nullptr);
    EXPECT_EQ(SDKManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::rewardedVideoAdAction.get());
    EXPECT_FALSE(SocialSdk::IsInitialised());
    EXPECT_TRUE(QuellInterstitialService().InterstitialsEnabled());

    Load(next);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdManager::Instance()->levelsLoaded, 0);
    // The first run also initialised the SDK, so a count of 1 means that the counter starts again
    // with each run.
    EXPECT_EQ(SocialSdk::initialiseCount(), 1);
    EventManager::Fire_onCheckISAd();
    EventManager::Fire_onCheckISAd();
    // If the switch had stayed off from the first run, neither check could show an advert and the
    // count would be 0.
    EXPECT_EQ(next.Calls(Kind::ShowInterstitial), 1);  // the new run's first check shows none, its second does
}

}  // namespace
}  // namespace vorn::test
