// The two screens that ask the player for something: the bonus-level offer between levels and the rating prompt
// with its in-app review.
#include "engine/core/Log.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/core/GameOffer.h"
#include "game/ui/offers/GameOfferCanvas.h"
#include "game/ui/offers/RatingPopup.h"
#include "sdk/review/SimulatedReviewService.h"
#include "tests/game/ui/result/ResultFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Opens two prompts through their events, lets a simulated clock run, taps their buttons and
// checks which events come out. The offer tests follow one path: an offer is announced, the panel
// is opened, and a decline leads to the next level while a watched video leads to the bonus scene.
// The rating tests swap in different review services to steer the two-step review into success or
// failure, then check that the popup closes once and what was tracked and logged. Both fixtures
// wire their screen while it is inactive and wake it afterwards. The constant is the margin for
// checks just before and just after a moment.
constexpr double kEpsilon = 0.05;

// Announces no offer by itself, so a test that wants one must fire it before calling Open. Without
// that, opening goes straight to the next level.
class GameOfferCanvasTest : public testing::Test {
protected:
    GameOfferCanvasTest() {
        requests.Add(EventManager::Register_onNextLevel([this] { ++nextLevels; }));
        requests.Add(
            EventManager::Register_onLoadBonusScene([this](SceneIndex scene) { bonusScenes.push_back(scene); }));

        // Becomes part of the ad placement: "MassKill" is expected back as "GameOffer_MassKill".
        offer.gameID = "MassKill";
        offer.gameName = "Mass kill";
        offer.additionInfo = "Watch a video to play";
        // No sprite is registered under this name here. The still test uses names of its own.
        offer.sampleVideo_main = "OfferTest_Still";
        offer.loadingScene = SceneIndex::BonusLevel_MassKill;

        eng::GameObject* root = Child("GameOffer", nullptr);
        root->SetActive(false);
        canvas = root->AddComponent<GameOfferCanvas>();
        canvas->gameNameText = AddText("GameName", root);
        canvas->additionInfo = AddText("AdditionInfo", root);
        videoArea = AddButton("VideoArea", root);
        // The player is a child with an image of its own, separate from the button's image, so a
        // test can tell which of the two received the still.
        player = Child("VideoPlayer", &videoArea->gameObject())->AddComponent<eng::Image>();
        canvas->videoAreaButton = videoArea;
        watchAd = AddWatchAdButton("WatchAd", root);
        canvas->watchAdButton = watchAd;
        noThanks = AddButton("NoThanks", root);
        canvas->noThanksButton = noThanks;
        root->SetActive(true);
        world.Step();
    }

    // Notes the time first, as the reveals of the video button and the decline are measured from
    // it.
    void Open() {
        openedAt = eng::Time::time();
        EventManager::Fire_onOpenGameOfferPanel({true, false});
    }

    TestWorld world;
    AdAnswer ads;
    // A member because its address is handed to the event, so it has to stay valid after the call,
    // through later openings in the same test.
    GameOffer offer;
    GameOfferCanvas* canvas = nullptr;
    eng::Button* videoArea = nullptr;
    eng::Image* player = nullptr;
    WatchAdButton* watchAd = nullptr;
    eng::Button* noThanks = nullptr;
    double openedAt = 0;
    int nextLevels = 0;
    std::vector<SceneIndex> bonusScenes;
    eng::Subscriptions requests;  // the private events outlive the scene
};

TEST_F(GameOfferCanvasTest, ALevelWithoutAnOfferGoesStraightToTheNextLevel) {
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    Open();
    EXPECT_EQ(nextLevels, 1);
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    // Runs beyond both reveal times, so a delayed second request for the next level or a late ad
    // offer would show up.
    world.RunFor(3);
    EXPECT_EQ(nextLevels, 1);
    EXPECT_TRUE(ads.Placements(sdk::MediationCallKind::RewardedAdSuggested).empty());
}

TEST_F(GameOfferCanvasTest, TheOfferShowsItsTextsThenTheVideoAtHalfASecondAndTheDeclineAtTwo) {
    EventManager::Fire_gameOfferAfterGame(&offer);
    Open();
    EXPECT_EQ(nextLevels, 0);
    EXPECT_TRUE(canvas->gameObject().activeSelf());
    EXPECT_EQ(canvas->gameNameText->text, "Mass kill");
    EXPECT_EQ(canvas->additionInfo->text, "Watch a video to play");

    // Looks at 0.45 and 0.55 for the video button, then at 1.95 and 2.05 for the decline, so
    // neither may come early or late.
    RunTo(world, openedAt + 0.5 - kEpsilon);
    EXPECT_FALSE(Shown(watchAd));
    RunTo(world, openedAt + 0.5 + kEpsilon);
    EXPECT_TRUE(Shown(watchAd));
    EXPECT_EQ(watchAd->rewardedAdID(), "GameOffer_MassKill");
    RunTo(world, openedAt + 2.0 - kEpsilon);
    EXPECT_FALSE(Shown(noThanks));
    RunTo(world, openedAt + 2.0 + kEpsilon);
    EXPECT_TRUE(Shown(noThanks));

    Click(noThanks);
    EXPECT_EQ(nextLevels, 1);
    EXPECT_TRUE(bonusScenes.empty());
}

// Both taps are tried on one opened panel, so the second case also shows that the offer can still
// be tapped after a watched video.
TEST_F(GameOfferCanvasTest, TappingTheVideoAreaIsTappingTheWatchAdButton) {
    struct Case {
        const char* name;
        std::function<void()> tap;
    };
    const std::vector<Case> cases = {{"watch-ad button", [&] { Click(watchAd->button()); }},
                                     {"video area", [&] { Click(videoArea); }}};
    EventManager::Fire_gameOfferAfterGame(&offer);
    Open();
    // Past the decline's moment at 2.0, so both buttons have appeared before the first tap.
    world.RunFor(2.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls recorded so far, so each case sees just its own trigger.
        ads.sdk.Clear();
        bonusScenes.clear();
        c.tap();
        EXPECT_EQ(ads.Placements(sdk::MediationCallKind::RewardedAdTriggered),
                  std::vector<std::string>{"GameOffer_MassKill"});
        // One tap must ask for one video. An area that forwarded its tap twice would leave two
        // requests here.
        ASSERT_EQ(ads.pending.size(), 1u);
        ASSERT_TRUE(ads.Watch());
        EXPECT_EQ(bonusScenes, std::vector<SceneIndex>{SceneIndex::BonusLevel_MassKill});
        EXPECT_EQ(nextLevels, 0);
    }
}

// Dropping the video neither loads the bonus scene nor closes the panel, so the player can try
// again or decline.
TEST_F(GameOfferCanvasTest, AVideoNotWatchedLeavesTheOfferWithItsDecline) {
    EventManager::Fire_gameOfferAfterGame(&offer);
    Open();
    world.RunFor(2.1);
    Click(videoArea);
    ASSERT_TRUE(ads.Drop());
    world.RunFor(1);
    EXPECT_TRUE(bonusScenes.empty());
    EXPECT_TRUE(canvas->gameObject().activeSelf());
    EXPECT_TRUE(Shown(watchAd));
    EXPECT_TRUE(Shown(noThanks));
}

TEST_F(GameOfferCanvasTest, ThePlayerUnderTheVideoAreaShowsTheSampleStillWhenThereIsOne) {
    // Sprite builders outlive worlds: a name of its own each run keeps a repeated test honest.
    static int run = 0;
    // The counter is static, so a repeated run in the same process gets a fresh name that no
    // earlier run has registered.
    offer.sampleVideo_main = "OfferTest_Still_" + std::to_string(++run);
    player->SetEnabled(false);  // as the screen is built: nothing to show until an offer names its still
    EventManager::Fire_gameOfferAfterGame(&offer);
    Open();
    EXPECT_EQ(player->sprite, nullptr) << "no still by that name: the player stays as it is";
    EXPECT_FALSE(player->enabled());

    // Registered between two openings. The offer is not fired again, so the second Open must still
    // know it and look the still up anew.
    eng::SpriteLibrary::Register(offer.sampleVideo_main, [] { return eng::SpriteFactory::Square(8); });
    Open();
    // Compares pointers, so the player must hold the library's own sprite and not an equal one.
    EXPECT_EQ(player->sprite, eng::SpriteLibrary::Get(offer.sampleVideo_main));
    EXPECT_TRUE(player->enabled()) << "the still is drawn";
    EXPECT_EQ(videoArea->GetComponent<eng::Image>()->sprite, nullptr) << "the area's own backdrop is left alone";
}

// A review service that cannot even start.
class NoStoreReviewService : public sdk::ReviewService {
public:
    // A null operation stands for a service that refuses to start, unlike one that starts and
    // later reports an error code.
    std::shared_ptr<const sdk::ReviewRequestOperation> RequestReviewFlow() override { return nullptr; }
    std::shared_ptr<const sdk::ReviewLaunchOperation> LaunchReviewFlow(const sdk::ReviewInfo&) override {
        return nullptr;
    }
};

// A store that accepts both steps, answering each a few frames after it was asked.
class AcceptingReviewService : public sdk::ReviewService {
public:
    // One type plays both operations, so a single isDone and errorCode answer for the request and
    // for the launch.
    struct Step : sdk::ReviewRequestOperation, sdk::ReviewLaunchOperation {
        // Fixed when the step is created: asked in frame 100, it is done from frame 110 on. The
        // popup therefore has to wait over several frames, twice in a row.
        int64_t readyAt = eng::Time::frameCount() + 10;
        sdk::ReviewInfo info{"accepted"};
        bool isDone() const override { return eng::Time::frameCount() >= readyAt; }
        int errorCode() const override { return 0; }
        const sdk::ReviewInfo& reviewInfo() const override { return info; }
    };
    std::shared_ptr<const sdk::ReviewRequestOperation> RequestReviewFlow() override {
        ++requests;
        return std::make_shared<Step>();
    }
    std::shared_ptr<const sdk::ReviewLaunchOperation> LaunchReviewFlow(const sdk::ReviewInfo& info) override {
        // Kept so the test can prove that the information from the request was passed on to the
        // launch.
        launchedWith = info.flowId;
        return std::make_shared<Step>();
    }
    int requests = 0;
    std::string launchedWith;
};

// Points the global review service at a member and takes it back in the destructor. Tests that
// install a local service put this one back before their own goes out of scope.
class RatingPopupTest : public testing::Test {
protected:
    RatingPopupTest() {
        sdk::ReviewService::Use(&review);
        EventManager::onRatingPopupClose.Add([this] {
            ++closes;
            // A snapshot taken inside the close event. It shows whether tracking came before or
            // after the close, which the final list cannot tell.
            designEventsAtClose = ads.sdk.DesignEvents().size();
        });
        eng::GameObject* root = Child("RatingPopup", nullptr);
        root->SetActive(false);
        popup = root->AddComponent<RatingPopup>();
        popup->closeButton = AddButton("Close", root);
        popup->laterButton = AddButton("Later", root);
        eng::Button* rate = AddButton("Rate", root);
        bubble = rate->gameObject().AddComponent<eng::UIAnimation>();
        // Otherwise the animation could start by itself, and the starts would no longer be the
        // popup's doing.
        bubble->playAutomatically = false;
        popup->rateButton = rate;
        auto clip = std::make_shared<eng::UIClip>("Bubble");
        // The clip has to end before the next start is due, because the bubble test recognises a
        // start by playing changing from false to true.
        clip->Scale(eng::AnimationCurve::Linear(0, 1.2f, 0.5f, 1));
        popup->bubbleAnimClip = clip;
        root->SetActive(true);
        world.Step();
    }
    // The member service is destroyed with the fixture, so the global pointer must not keep its
    // address.
    ~RatingPopupTest() override { sdk::ReviewService::Use(nullptr); }

    void Open() {
        openedAt = eng::Time::time();
        EventManager::Fire_onRatingPopup();
    }
    bool PopupShown() const { return popup->gameObject().activeSelf(); }

    TestWorld world;
    AdAnswer ads;
    sdk::SimulatedReviewService review;
    RatingPopup* popup = nullptr;
    eng::UIAnimation* bubble = nullptr;
    double openedAt = 0;
    int closes = 0;
    // Empty until the first close, so a missing close is not mistaken for a close with no events.
    std::optional<size_t> designEventsAtClose;
};

TEST_F(RatingPopupTest, OpensOnlyWhenAsked) {
    EXPECT_FALSE(PopupShown());
    Open();
    EXPECT_TRUE(PopupShown());
}

TEST_F(RatingPopupTest, TheBubbleStartsAfterOneSecondAndRepeatsEveryTwo) {
    Open();
    std::vector<double> starts;
    bool wasPlaying = false;
    // Starts are expected at 1, 3 and 5 seconds. The window ends at 5.5, before a fourth at 7.
    while (eng::Time::time() < openedAt + 5.5) {
        world.Step();
        const bool playing = bubble->IsPlaying("Bubble");
        // Counts the change into playing, so a clip that runs over many frames is one start.
        if (playing && !wasPlaying) starts.push_back(eng::Time::time() - openedAt);
        wasPlaying = playing;
    }
    ASSERT_EQ(starts.size(), 3u);
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], RatingPopup::kFirstBubble + RatingPopup::kBubbleInterval * static_cast<double>(i),
                    2 * TestWorld::kFrame);

    Click(popup->laterButton.get());
    // Longer than the two second interval, so a repeat that survived the close would have begun
    // another bubble by now.
    world.RunFor(3);
    EXPECT_FALSE(bubble->isPlaying()) << "no bubble once the popup is gone";
}

TEST_F(RatingPopupTest, CloseAndLaterCloseThePopupAndTrackClose) {
    // Both ways out run on the same popup, which also shows that it can be opened again after
    // closing.
    for (const char* which : {"close", "later"}) {
        SCOPED_TRACE(which);
        ads.sdk.Clear();
        closes = 0;
        Open();
        Click(std::string(which) == "close" ? popup->closeButton.get() : popup->laterButton.get());
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(ads.sdk.DesignEvents(), (std::vector<sdk::DesignEvent>{{RatingPopup::kCloseEvent, 0.0}}));
        EXPECT_EQ(review.requests(), 0);
    }
}

TEST_F(RatingPopupTest, RatingRunsBothReviewStepsThenCloses) {
    AcceptingReviewService store;
    sdk::ReviewService::Use(&store);
    Open();
    // Capture starts before the tap, so messages from the first review step are included.
    eng::Log::BeginCapture();
    Click(popup->rateButton.get());
    EXPECT_EQ(ads.sdk.DesignEvents(), (std::vector<sdk::DesignEvent>{{RatingPopup::kRateEvent, 0.0}}));
    // The first answer is ten frames away, so a popup already closed here would not have waited
    // for the review.
    EXPECT_TRUE(PopupShown()) << "the review answers later";
    ASSERT_TRUE(world.RunUntil([&] { return closes > 0; }, 3));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(store.requests, 1);
    EXPECT_EQ(store.launchedWith, "accepted") << "the launch gets the request's review information";
    EXPECT_FALSE(eng::Log::CapturedContains("Review", eng::Log::Level::Error));
    EXPECT_TRUE(eng::Log::CapturedContains("Review flow completed"));
    eng::Log::EndCapture();
    sdk::ReviewService::Use(&review);
}

// Three points of failure share one expectation: the popup closes once and the error log names the
// step. The player is never left with an open popup.
TEST_F(RatingPopupTest, AnyReviewFailureClosesThePopupAndLogsTheStepAndItsCode) {
    NoStoreReviewService noStore;
    struct Case {
        const char* name;
        std::optional<sdk::ReviewOutcome> outcome;  // none: the service cannot start
        std::vector<std::string> logged;
        int launches;
        // One when the rate event is tracked before the close, zero when a refused start closes
        // first.
        size_t eventsBeforeClose;
    };
    const std::vector<Case> cases = {
        {"request fails", sdk::ReviewOutcome::RequestFails,
         {"request", std::to_string(sdk::SimulatedReviewService::kRequestError)}, 0, 1},
        {"launch fails", sdk::ReviewOutcome::LaunchFails,
         {"launch", std::to_string(sdk::SimulatedReviewService::kLaunchError)}, 1, 1},
        {"cannot start", std::nullopt, {"could not start"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built for the refused case too, where the fallback outcome is unused. It is not
        // installed then, so its launch count stays at zero as the table expects.
        sdk::SimulatedReviewService service(c.outcome.value_or(sdk::ReviewOutcome::Succeed));
        // The two services have different types, so one pointer is cast to the common base to give
        // the conditional a single type.
        sdk::ReviewService::Use(c.outcome ? static_cast<sdk::ReviewService*>(&service) : &noStore);
        ads.sdk.Clear();
        closes = 0;
        Open();
        eng::Log::BeginCapture();
        Click(popup->rateButton.get());
        ASSERT_TRUE(world.RunUntil([&] { return closes > 0; }, 3));
        // Runs on after the first close, so a second close from a later review step would be
        // counted.
        world.RunFor(1);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(service.launches(), c.launches);
        for (const std::string& part : c.logged)
            EXPECT_TRUE(eng::Log::CapturedContains(part, eng::Log::Level::Error)) << part;
        EXPECT_FALSE(eng::Log::CapturedContains("completed"));
        eng::Log::EndCapture();
        EXPECT_EQ(designEventsAtClose, c.eventsBeforeClose) << "a refused start closes before tracking";
        // By now the rate event has been tracked once in all three cases, even where the close
        // came first.
        EXPECT_EQ(ads.sdk.DesignEvents(), (std::vector<sdk::DesignEvent>{{RatingPopup::kRateEvent, 0.0}}));
    }
    // The local services end with this test, so the fixture's service is put back before they do.
    sdk::ReviewService::Use(&review);
}

}  // namespace
}  // namespace vorn::test
