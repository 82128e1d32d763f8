// The simulated advert network, driven frame by frame in a headless world: what each mode does with each advert
// kind, in which order and in which frames the game hears of it, the overlay (suspending the world, swallowing
// taps, closed through its own button), the banner and the room it takes, and the analytics written on the way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/analytics/AnalyticsSink.h"
#include "sdk/mediation/SimulatedMediationSdk.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sdk {
namespace {

using vorn::test::TestWorld;
using Strings = std::vector<std::string>;

// A scene with nothing in it, for loads.
int EmptyScene() {
    // The static initialiser runs on the first call only, so scene 90 is registered once however
    // many tests ask for it.
    static const int index = [] {
        eng::SceneManager::Register(90, "Empty", [](eng::Scene&) {});
        return 90;
    }();
    return index;
}

// Shows whether the game is running: the count stands still while an advert suspends the world and
// grows again afterwards.
class UpdateCounter : public eng::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Holds a headless world, an analytics sink and the network under test. A test calls Make with a
// mode, asks for adverts, then steps the world, since requests are answered in later frames and
// not inside the call. Events arrive as strings in heard, with their frame numbers beside them,
// while the sink collects the analytics names. Make must come before Show, TapClose or
// PlayToTheEnd, which use the network without checking it.
class Network : public testing::Test {
protected:
    void Make(AdsMode mode) {
        network = std::make_unique<SimulatedMediationSdk>(mode, &sink);
        // Each handler keeps its own copy of this lambda, so it may outlive Make. It appends to
        // both lists together, which pairs every string with the frame it was heard in.
        const auto hear = [this](std::string what) {
            heard.push_back(std::move(what));
            heardInFrame.push_back(eng::Time::frameCount());
        };
        network->OnRewardedVideoAdStartedEvent.Add([hear](const std::string&) { hear("started"); });
        network->OnRewardedVideoAdRewardedEvent.Add([hear](const AdReward& r) {
            hear("rewarded " + r.name + " " + std::to_string(r.amount));
        });
        network->OnRewardedVideoAdClosedEvent.Add([hear](const std::string&) { hear("closed"); });
        network->OnRewardedVideoAdShowFailedEvent.Add([hear](const std::string& why) { hear("failed: " + why); });
        network->OnInterstitialAdShowSucceededEvent.Add([hear](const std::string&) { hear("is shown"); });
        network->OnInterstitialAdClosedEvent.Add([hear] { hear("is closed"); });
        network->OnInterstitialAdShowFailedEvent.Add([hear](const std::string& why) { hear("is failed: " + why); });
        network->OnBannerAdLoadedEvent.Add([hear](const std::string&) { hear("banner loaded"); });
    }

    void Show(AdKind kind) {
        if (kind == AdKind::RewardedVideo) {
            network->ShowRewardedVideo("");
        } else {
            network->ShowInterstitial("");
        }
    }

    // Press and release are pushed in separate frames, so a tap always moves the world on by two
    // frames. Timing checks that follow a tap have to allow for that.
    static void Tap(eng::Vec2 at, TestWorld& w) {
        eng::Input::PushPointer({eng::PointerEvent::Type::Down, 0, at, 0});
        w.Step();
        eng::Input::PushPointer({eng::PointerEvent::Type::Up, 0, at, 0});
        w.Step();
    }
    // Taps the overlay's close button where it is on the screen; false when none is shown.
    bool TapClose() {
        eng::Button* close = network->closeButton();
        // There is no button while the advert cannot be closed yet, as with an interstitial that
        // is still counting down.
        if (close == nullptr) return false;
        Tap(eng::RectTransform::Of(close->gameObject()).screenRect().center(), world);
        return true;
    }
    // Steps until nothing shows any more, tapping the close button whenever it can be tapped.
    void PlayToTheEnd(bool tapWhenPossible) {
        // A fresh request shows nothing until a later frame, so the first three frames run even
        // when showing() is empty. The limit of 2000 frames ends the loop if an advert never
        // closes.
        for (int frame = 0; frame < 2000 && (network->showing() || frame < 3); ++frame) {
            // Waiting for the countdown matters for rewarded videos: their button exists from the
            // start, and an earlier tap would lose the reward. TapClose steps the world itself,
            // hence the continue.
            if (tapWhenPossible && network->showing() && network->secondsLeft() <= 0 && TapClose()) continue;
            world.Step();
        }
    }
    Strings AnalyticsNames() const {
        Strings names;
        for (const AnalyticsRecord& r : sink.records()) names.push_back(r.name);
        return names;
    }

    TestWorld world;  // first: the network's objects live in it and go before it
    AnalyticsSink sink{"", false};
    // Null until Make runs, because each test chooses its own mode.
    std::unique_ptr<SimulatedMediationSdk> network;
    Strings heard;
    std::vector<int64_t> heardInFrame;
};

// Runs the four modes against both advert kinds through one sequence: ask during the pointer
// stage, see no answer in that frame, check the suspension one frame later, then play to the end
// and compare events and analytics.
TEST_F(Network, EachModePlaysEachAdvertKindInTheOrderARealOnePlays) {
    struct Case {
        AdsMode mode;
        AdKind kind;
        Strings heard, analytics;
        // Whether the world should be suspended one frame after the request: true where an advert
        // plays, false where the request fails at once.
        bool suspends;
    };
    const std::string noFill = SimulatedMediationSdk::kNoFill, failed = SimulatedMediationSdk::kShowFailed;
    const std::vector<Case> cases = {
        {AdsMode::Auto, AdKind::RewardedVideo, {"started", "rewarded Coins 1", "closed"},
         {"Ads:Rewarded:Started", "Ads:Rewarded:Reward", "Ads:Rewarded:Closed"}, true},
        {AdsMode::Manual, AdKind::RewardedVideo, {"started", "rewarded Coins 1", "closed"},
         {"Ads:Rewarded:Started", "Ads:Rewarded:Reward", "Ads:Rewarded:Closed"}, true},
        {AdsMode::Off, AdKind::RewardedVideo, {"failed: " + noFill}, {"Ads:Rewarded:ShowFailed"}, false},
        {AdsMode::Fail, AdKind::RewardedVideo, {"failed: " + failed}, {"Ads:Rewarded:ShowFailed"}, false},
        {AdsMode::Auto, AdKind::Interstitial, {"is shown", "is closed"},
         {"Ads:Interstitial:Shown", "Ads:Interstitial:Closed"}, true},
        {AdsMode::Manual, AdKind::Interstitial, {"is shown", "is closed"},
         {"Ads:Interstitial:Shown", "Ads:Interstitial:Closed"}, true},
        {AdsMode::Off, AdKind::Interstitial, {"is failed: " + noFill}, {"Ads:Interstitial:ShowFailed"}, false},
        {AdsMode::Fail, AdKind::Interstitial, {"is failed: " + failed}, {"Ads:Interstitial:ShowFailed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AdsModeName(c.mode)
                                        << (c.kind == AdKind::RewardedVideo ? " rewarded" : " interstitial"));
        // The old network goes before the sink and lists are cleared, so nothing it might still
        // raise can land in the next case. The sink is assigned in place, which keeps the address
        // given to Make valid.
        network.reset();
        sink = AnalyticsSink("", false);
        heard.clear();
        heardInFrame.clear();
        Make(c.mode);
        const bool available = c.kind == AdKind::RewardedVideo ? network->IsRewardedVideoAvailable()
                                                               : network->IsInterstitialAvailable();
        // Fail mode still reports an advert as available and fails only when it is shown; Off is
        // the one mode that reports none.
        EXPECT_EQ(available, c.mode != AdsMode::Off);

        // Asked from the pointer stage, as a button would: the overlay stage of the same frame must not answer.
        int64_t asked = -1;
        const int asker = world.world().AddSystem(eng::Stage::Pointer, [&] {
            // The system would run in every frame, and this guard limits it to a single request.
            // The frame number it stores is the baseline for the later frame checks.
            if (asked >= 0) return;
            asked = eng::Time::frameCount();
            Show(c.kind);
            EXPECT_TRUE(heard.empty()) << "nothing is answered inside the show call";
        });
        world.Step();
        // The system's lambda refers to variables local to this loop pass, so it must be removed
        // before they go out of scope.
        world.world().RemoveSystem(asker);
        EXPECT_TRUE(heard.empty()) << "nor later in the frame that asked";
        world.Step();
        EXPECT_EQ(world.world().suspended(), c.suspends);
        // Only Manual needs its close button tapped; in Auto the advert ends by itself, and in Off
        // and Fail nothing is on screen.
        PlayToTheEnd(c.mode == AdsMode::Manual);

        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(AnalyticsNames(), c.analytics);
        // Strictly greater: an event in the frame of the request itself would fail here.
        for (int64_t frame : heardInFrame) EXPECT_GT(frame, asked);
        EXPECT_FALSE(world.world().suspended()) << "the game goes on once the advert is gone";
        EXPECT_FALSE(network->showing());
        EXPECT_EQ(network->pendingRewardedVideos() + network->pendingInterstitials(), 0) << "every request answered";
        EXPECT_EQ(network->Count(c.kind == AdKind::RewardedVideo ? MediationCallKind::ShowRewardedVideo
                                                                 : MediationCallKind::ShowInterstitial), 1);
    }
}

// Follows one manual video along its timeline, checking at each point the label, the events heard,
// and that neither updates nor taps reach the game underneath.
TEST_F(Network, AManualRewardedVideoSuspendsTheGameRewardsAfterItsCountdownAndWaitsForTheClose) {
    Make(AdsMode::Manual);
    auto* counter = eng::GameObject::Create("Game")->AddComponent<UpdateCounter>();
    // A game button covering the screen, under the advert.
    eng::GameObject* gameCanvas = eng::GameObject::Create("GameCanvas");
    gameCanvas->AddComponent<eng::CanvasScaler>();
    gameCanvas->AddComponent<eng::Canvas>();
    auto* behind = eng::GameObject::Create("Behind", &gameCanvas->transform())->AddComponent<eng::Image>();
    eng::RectTransform::Of(behind->gameObject()).Stretch();
    int behindClicks = 0;
    behind->gameObject().AddComponent<eng::Button>()->onClick.Add([&] { ++behindClicks; });
    world.Step();

    network->ShowRewardedVideo("");
    world.Step();
    ASSERT_EQ(network->showing(), AdKind::RewardedVideo);
    ASSERT_NE(network->overlay(), nullptr);
    EXPECT_EQ(network->overlay()->countdownText()->text, "Reward in 5");
    EXPECT_NE(network->closeButton(), nullptr) << "a rewarded video can be closed from the start";
    // Taken once the advert is already up, so any later growth would mean that the game ran while
    // suspended.
    const int updates = counter->updates;
    Tap({270, 480}, world);  // the middle of the screen: the advert, not the game, takes it
    world.RunFor(2);
    // About 2 of the 5 seconds are gone, and the label shows the remaining time in whole seconds.
    EXPECT_EQ(network->overlay()->countdownText()->text, "Reward in 3");
    // 2 s and 2.9 s make 4.9 s, just short of the reward; the next 0.2 s brings it to 5.1 s and
    // past the countdown.
    world.RunFor(2.9);
    EXPECT_EQ(heard, (Strings{"started"}));
    world.RunFor(0.2);
    EXPECT_EQ(heard, (Strings{"started", "rewarded Coins 1"})) << "5 s of countdown";
    world.RunFor(10);
    EXPECT_TRUE(network->showing()) << "manual: the player closes it";
    EXPECT_EQ(counter->updates, updates) << "the game stood still the whole time";
    EXPECT_EQ(behindClicks, 0);

    ASSERT_TRUE(TapClose());
    // TapClose has already stepped two frames, so the closed event is expected without another
    // step.
    EXPECT_EQ(heard, (Strings{"started", "rewarded Coins 1", "closed"}));
    EXPECT_EQ(eng::World::Current().persistentScene().Find("AdOverlay"), nullptr) << "the overlay is gone";
    world.Step();
    EXPECT_GT(counter->updates, updates);
}

TEST_F(Network, ClosingARewardedVideoEarlyGivesNoReward) {
    Make(AdsMode::Manual);
    network->ShowRewardedVideo("");
    world.RunFor(1);
    ASSERT_TRUE(TapClose());
    // Closed after about 1 s of 5. Six more seconds run past the moment the countdown would have
    // ended, so a late reward would show up in heard.
    world.RunFor(6);
    EXPECT_EQ(heard, (Strings{"started", "closed"}));
    EXPECT_EQ(AnalyticsNames(), (Strings{"Ads:Rewarded:Started", "Ads:Rewarded:Closed"}));
    EXPECT_FALSE(world.world().suspended());
}

TEST_F(Network, AnInterstitialCanBeClosedOnlyOnceItsCountdownIsOver) {
    Make(AdsMode::Manual);
    network->ShowInterstitial("");
    world.Step();
    ASSERT_EQ(network->showing(), AdKind::Interstitial);
    EXPECT_EQ(network->closeButton(), nullptr);
    // A fixed point is needed because closeButton() is still null. This early tap must neither
    // close the advert nor take effect once the button appears.
    Tap({486, 902}, world);  // where the close button will be
    // The opening frame, the two tap frames and these 2.8 s stay under the 3 s countdown; the 0.3
    // s further down crosses it.
    world.RunFor(2.8);
    EXPECT_EQ(network->closeButton(), nullptr);
    // An interstitial shows the bare number, without the "Reward in" text of a rewarded video.
    EXPECT_EQ(network->overlay()->countdownText()->text, "1");
    world.RunFor(0.3);
    ASSERT_NE(network->closeButton(), nullptr) << "3 s of countdown";
    world.RunFor(5);
    EXPECT_EQ(heard, (Strings{"is shown"})) << "manual: it stays until closed";
    EXPECT_TRUE(TapClose());
    EXPECT_EQ(heard, (Strings{"is shown", "is closed"}));
}

TEST_F(Network, ASecondAdvertAskedForWhileOneShowsFailsAndTheFirstPlaysOn) {
    Make(AdsMode::Auto);
    network->ShowRewardedVideo("");
    world.Step();
    // Both requests arrive while the first video is up. They fail in the next frame instead of
    // waiting in line, and the first video still reaches its reward and close.
    network->ShowRewardedVideo("");
    network->ShowInterstitial("");
    world.Step();
    const std::string busy = SimulatedMediationSdk::kBusy;
    EXPECT_EQ(heard, (Strings{"started", "failed: " + busy, "is failed: " + busy}));
    PlayToTheEnd(false);
    EXPECT_EQ(heard, (Strings{"started", "failed: " + busy, "is failed: " + busy, "rewarded Coins 1", "closed"}));
}

TEST_F(Network, AnAdvertFromAHandlerOfTheLastOnePlaysNext) {
    Make(AdsMode::Auto);
    network->OnRewardedVideoAdClosedEvent.Add([this](const std::string&) {
        // The count check limits the handler to one interstitial. The request is made while the
        // video's closed event is still being delivered, so the network must accept one at that
        // point.
        if (network->Count(MediationCallKind::ShowInterstitial) == 0) network->ShowInterstitial("");
    });
    network->ShowRewardedVideo("");
    PlayToTheEnd(false);
    // Gives the interstitial asked for in the handler time to come on screen before the second
    // loop looks at showing().
    world.Step(2);
    PlayToTheEnd(false);
    EXPECT_EQ(heard, (Strings{"started", "rewarded Coins 1", "closed", "is shown", "is closed"}));
}

// An interstitial is still counting down when the game loads another scene. Its overlay object
// must remain, with its canvas at the advert's own sorting order.
TEST_F(Network, TheOverlaySurvivesASceneLoadOnTop) {
    Make(AdsMode::Manual);
    network->ShowInterstitial("");
    world.Step();
    world.world().LoadScene(EmptyScene());
    world.Step();
    ASSERT_NE(network->overlay(), nullptr);
    const eng::GameObject* overlay = network->overlay()->object();
    ASSERT_NE(overlay, nullptr);
    auto* canvas = overlay->GetComponent<eng::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, AdOverlay::kSortingOrder);
}

TEST_F(Network, AShownBannerTakesItsRoomAtTheBottomAndGivesItBack) {
    Make(AdsMode::Auto);
    eng::GameObject* gameCanvas = eng::GameObject::Create("GameCanvas");
    gameCanvas->AddComponent<eng::CanvasScaler>();
    auto* canvas = gameCanvas->AddComponent<eng::Canvas>();
    // Reads the rectangle afresh on each call, so the same lambda serves before and after the
    // inset changes.
    const auto gameArea = [canvas] { return canvas->rectTransform().screenRect(); };

    network->LoadBanner({});
    // Loading is answered in the next frame, not inside LoadBanner.
    EXPECT_TRUE(heard.empty());
    world.Step();
    EXPECT_EQ(heard, (Strings{"banner loaded"}));
    EXPECT_EQ(AnalyticsNames(), (Strings{"Ads:Banner:Loaded"}));
    network->ShowBanner();
    world.Step();
    const int strip = 84;  // 50 of 320 at 540 pixels wide
    EXPECT_EQ(HouseBanner::HeightPixels(), strip);
    EXPECT_EQ(eng::Screen::bottomInset(), strip);
    // The game canvas now runs from 84 to 960: it gives up room at the bottom and keeps its top
    // edge.
    EXPECT_NEAR(gameArea().min.y, strip, 0.5f);
    EXPECT_NEAR(gameArea().max.y, 960, 0.5f);
    ASSERT_NE(network->banner(), nullptr);
    // The first child of the banner's object is the visible strip; it should fill exactly the 84
    // pixels that the game gave up.
    eng::GameObject* bannerStrip = network->banner()->object()->ChildObject(0);
    const eng::UiRect stripRect = eng::RectTransform::Of(*bannerStrip).screenRect();
    EXPECT_NEAR(stripRect.min.y, 0, 0.5f);
    EXPECT_NEAR(stripRect.max.y, strip, 0.5f);
    EXPECT_NEAR(stripRect.size().x, 540, 0.5f);

    // A full-screen advert covers the banner too.
    network->ShowInterstitial("");
    world.Step();
    const eng::Canvas* overlayCanvas = network->overlay()->object()->GetComponent<eng::Canvas>();
    const eng::UiRect overlayRect = overlayCanvas->rectTransform().screenRect();
    // The overlay starts at 0 although the bottom inset is 84, so unlike the game canvas it
    // ignores the inset.
    EXPECT_NEAR(overlayRect.min.y, 0, 0.5f);
    PlayToTheEnd(false);

    eng::Screen::SetSize(720, 1280);  // a window resized: the strip follows the width
    world.Step();
    // 720 * 50 / 320 is 112.5 and becomes 113, while 540 * 50 / 320 is 84.375 and becomes 84: the
    // height is rounded to the nearest pixel.
    EXPECT_EQ(eng::Screen::bottomInset(), 113);
    network->HideBanner();
    world.Step();
    EXPECT_EQ(eng::Screen::bottomInset(), 0);
    EXPECT_NEAR(gameArea().min.y, 0, 0.5f);
    // Hiding keeps the banner loaded, so showing it again needs no LoadBanner, and the inset is
    // back at once without a step.
    network->ShowBanner();
    EXPECT_EQ(eng::Screen::bottomInset(), 113);
    network->DestroyBanner();
    world.Step();
    EXPECT_EQ(eng::Screen::bottomInset(), 0);
    EXPECT_EQ(eng::World::Current().persistentScene().Find("AdBanner"), nullptr);
    network->ShowBanner();
    EXPECT_EQ(eng::Screen::bottomInset(), 0) << "a destroyed banner must be loaded again";
    // Puts back the size that the fixed tap points in this file assume, such as {270, 480} for the
    // middle of the screen.
    eng::Screen::SetSize(540, 960);
}

TEST_F(Network, WithoutAdvertsNoBannerLoads) {
    for (const AdsMode mode : {AdsMode::Off, AdsMode::Fail}) {
        network.reset();
        heard.clear();
        Make(mode);
        network->LoadBanner({});
        // A second is far longer than the single frame a load takes in Auto mode, so a late event
        // would be heard. ShowBanner then has nothing loaded to show and must leave the inset at
        // 0.
        world.RunFor(1);
        network->ShowBanner();
        world.Step();
        EXPECT_TRUE(heard.empty()) << AdsModeName(mode);
        EXPECT_FALSE(network->bannerShown());
        EXPECT_EQ(eng::Screen::bottomInset(), 0);
    }
}

TEST_F(Network, TheAnalyticsItIsGivenAreWrittenAndStillRecordedAsCalls) {
    Make(AdsMode::Auto);
    network->GameplayStarted();
    network->LevelStarted("Game_RedGreenLight_AsSoldier");
    network->TrackDesignEvent({"Advanced_progression:Start:Game_RedGreenLight_AsSoldier:1", 0});
    network->TrackDesignEvent({"DailyRewards:Claimed"});
    network->LevelCompleted();
    network->LevelFailed();
    network->MainMenuLoaded();
    network->TrackRewardedAdSuggested("LevelComplete_ExtraMoney");
    network->TrackRewardedAdTriggered("LevelComplete_ExtraMoney");
    network->SetCurrentRewardedAdName("LevelComplete_ExtraMoney");  // attribution only, not an event
    const std::vector<std::pair<std::string, std::optional<double>>> expected{
        {"Progression:GameplayStarted", std::nullopt},
        {"Progression:LevelStarted:Game_RedGreenLight_AsSoldier", std::nullopt},
        {"Advanced_progression:Start:Game_RedGreenLight_AsSoldier:1", 0.0},
        {"DailyRewards:Claimed", std::nullopt},
        {"Progression:LevelCompleted", std::nullopt},
        {"Progression:LevelFailed", std::nullopt},
        {"Progression:MainMenuLoaded", std::nullopt},
        {"Ads:RewardedSuggested:LevelComplete_ExtraMoney", std::nullopt},
        {"Ads:RewardedTriggered:LevelComplete_ExtraMoney", std::nullopt},
    };
    // The loop below indexes the records by the expected size, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(sink.records().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink.records()[i].name, expected[i].first);
        // The values are optionals: the explicit 0 of the progression event must stay distinct
        // from the missing value of DailyRewards:Claimed.
        EXPECT_EQ(sink.records()[i].value, expected[i].second) << expected[i].first;
    }
    // Ten calls but nine analytics records: SetCurrentRewardedAdName is kept in the call log only.
    EXPECT_EQ(network->Calls().size(), 10u);
    EXPECT_EQ(network->DesignEvents().size(), 2u);
}

TEST_F(Network, ModeNamesReadBackAndUnknownOnesAreRefused) {
    for (const AdsMode mode : {AdsMode::Auto, AdsMode::Manual, AdsMode::Off, AdsMode::Fail}) {
        EXPECT_EQ(ParseAdsMode(AdsModeName(mode)), mode);
    }
    // Parsing is exact: a capital letter or a trailing space is enough for a name to be refused.
    for (const char* bad : {"", "Auto", "on", "manual "}) EXPECT_FALSE(ParseAdsMode(bad).has_value()) << bad;
    // Auto must count down faster than Manual for rewarded videos; only the order is fixed here,
    // not the lengths.
    EXPECT_LT(SimulatedMediationSdk::CountdownsFor(AdsMode::Auto).rewarded,
              SimulatedMediationSdk::CountdownsFor(AdsMode::Manual).rewarded);
}

}  // namespace
}  // namespace sdk
