// The simulated review service: both steps answer 0.25 s of unscaled game time after they are asked, as the
// outcome says, and a launch that succeeds puts the store's thanks note at the top of the screen for about 2 s,
// across a scene load.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/review/SimulatedReviewService.h"
#include "sdk/review/ThanksNote.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using vorn::test::TestWorld;

// A scene with nothing in it, for loads.
int EmptyScene() {
    static const int index = [] {
        eng::SceneManager::Register(90, "Empty", [](eng::Scene&) {});
        return 90;
    }();
    return index;
}

eng::GameObject* Note() { return eng::World::Current().persistentScene().Find(ThanksNote::kObjectName); }

bool NoteVisible() {
    const eng::GameObject* note = Note();
    return note != nullptr && note->GetComponent<ThanksNote>()->visible();
}

TEST(SimulatedReview, EachStepAnswersLaterAsItsOutcomeSays) {
    struct Case {
        ReviewOutcome outcome;
        int requestError, launchError;
        bool thanks;
    };
    const std::vector<Case> cases = {
        {ReviewOutcome::Succeed, 0, 0, true},
        {ReviewOutcome::RequestFails, SimulatedReviewService::kRequestError, 0, true},
        {ReviewOutcome::LaunchFails, 0, SimulatedReviewService::kLaunchError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        TestWorld world;
        SimulatedReviewService service(c.outcome);
        const auto request = service.RequestReviewFlow();
        ASSERT_NE(request, nullptr);
        EXPECT_FALSE(request->isDone());
        world.RunFor(0.2);
        EXPECT_FALSE(request->isDone());
        world.RunFor(0.06);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->errorCode(), c.requestError);
        // A launch after a failed request is not what the game does, but the service answers it all the same.
        const auto launch = service.LaunchReviewFlow(request->reviewInfo());
        world.RunFor(0.26);
        ASSERT_TRUE(launch->isDone());
        EXPECT_EQ(launch->errorCode(), c.launchError);
        EXPECT_EQ(NoteVisible(), c.thanks);
        EXPECT_EQ(service.requests(), 1);
        EXPECT_EQ(service.launches(), 1);
    }
}

TEST(SimulatedReview, TheThanksNoteShowsAtTheTopWhenTheLaunchAnswersForAboutTwoSecondsAcrossALoad) {
    TestWorld world;
    SimulatedReviewService service;
    const auto launch = service.LaunchReviewFlow({"review-1"});
    ASSERT_NE(Note(), nullptr);
    world.Step();
    EXPECT_FALSE(NoteVisible()) << "not before the store answers";
    world.RunUntil([&] { return launch->isDone(); }, 1);
    world.Step();
    ASSERT_TRUE(NoteVisible());

    eng::GameObject* panel = Note()->ChildObject(0);
    const auto* text = panel->GetComponentInChildren<eng::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Thanks for rating Vorn!");
    const eng::UiRect rect = eng::RectTransform::Of(*panel).screenRect();
    EXPECT_GT(rect.min.y, 960 * 0.8f) << "at the top of the screen";
    EXPECT_LT(rect.size().y, 960 * 0.15f) << "small";
    EXPECT_GT(Note()->GetComponent<eng::Canvas>()->sortingOrder, 0);

    world.world().LoadScene(EmptyScene());
    world.RunFor(1.5);
    EXPECT_TRUE(NoteVisible()) << "a scene load keeps it";
    world.RunFor(0.6);
    EXPECT_EQ(Note(), nullptr) << "gone after its two seconds";
}

TEST(SimulatedReview, OutcomeNamesOfTheCommandLine) {
    EXPECT_EQ(ParseReviewOutcome("ok"), ReviewOutcome::Succeed);
    EXPECT_EQ(ParseReviewOutcome("request-fails"), ReviewOutcome::RequestFails);
    EXPECT_EQ(ParseReviewOutcome("launch-fails"), ReviewOutcome::LaunchFails);
    EXPECT_FALSE(ParseReviewOutcome("fails").has_value());
    EXPECT_FALSE(ParseReviewOutcome("").has_value());
}

}  // namespace
}  // namespace sdk
