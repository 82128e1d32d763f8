// Pointer events injected through Input reach the right targets in the right order.
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

using eng::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Feeds presses, moves and releases through the input and checks which UI objects hear of them,
// and in what order. Recorder components append their name and the event to one journal shared by
// the whole process, so the order across objects is visible too. Take returns the journal and
// empties it, so an expectation covers what happened since the last Take or the start of the test.
// Because the journal outlives the fixture, PointerEvents clears it before and after each test.
// Objects are placed in reference units, but pointer positions are screen pixels.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Notes every pointer event it gets, with the event data.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    // Copies of the event data, kept so that a test can compare positions and deltas after the
    // gesture is over.
    std::vector<eng::PointerEventData> drags;
    eng::PointerEventData begin;

    void OnPointerDown(const eng::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const eng::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const eng::PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const eng::PointerEventData& e) override { Note("BeginDrag"), begin = e; }
    void OnDrag(const eng::PointerEventData& e) override { Note("Drag"), drags.push_back(e); }
    void OnEndDrag(const eng::PointerEventData&) override { Note("EndDrag"); }

private:
    // An object named B yields "B.Down", the form the expectations are written in.
    void Note(const char* what) { Journal().push_back(name() + "." + what); }
};

// On a press, removes the recorder after it on its object and adds a new one.
class Meddler : public eng::Component, public eng::IPointerDownHandler {
public:
    // Runs while the press is still being handed out to this object's handlers. The old recorder
    // is looked up before the new one is added, so the lookup cannot pick the new one. The object
    // must already have a recorder.
    void OnPointerDown(const eng::PointerEventData&) override {
        eng::Destroy(gameObject().GetComponent<Recorder>());
        gameObject().AddComponent<Recorder>();
    }
};

// Gives each test a canvas with two recording squares and named screen points that hit one, both
// or neither of them.
class PointerEvents : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Journal().clear();
        canvas = MakeCanvas();
        // Two overlapping squares: B is the later sibling, so it is on top. Reference units; screen = half.
        a = Make(*canvas, "A", {100, 100}, {400, 400});
        // In pixels A spans 50 to 250 and B spans 150 to 350 on both axes, so they share 150 to
        // 250.
        b = Make(*canvas, "B", {300, 300}, {400, 400});
        world.Step();
    }
    void TearDown() override {
        Journal().clear();
        UiTest::TearDown();
    }
    // Hides the base fixture's Make, which is why tests that want a plain image call UiTest::Make
    // by its full name. The recorder sits on the image's own object, so a hit on the image reaches
    // it directly.
    static Recorder* Make(eng::Component& parent, const std::string& name, Vec2 min, Vec2 size) {
        eng::Image* image = UiTest::Make(name, parent, min, size);
        return image->gameObject().AddComponent<Recorder>();
    }
    // Moves the entries out and leaves an empty journal in one step.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    eng::Canvas* canvas = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    // Screen points (pixels at 540 x 960): only A, both, only B, neither.
    const Vec2 onlyA{75, 75}, overlap{200, 200}, onlyB{325, 325}, nothing{500, 900};
};

TEST_F(PointerEvents, TheTopmostTargetWinsAndRaycastAllListsTopFirst) {
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("B.Down", "B.Up", "B.Click"));
    const auto hits = eng::EventSystem::RaycastAll(overlap);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &b->gameObject());
    EXPECT_EQ(hits[1].gameObject, &a->gameObject());

    // A canvas with a higher sorting order covers one made earlier with a lower order.
    eng::Canvas* top = MakeCanvas("Top", 5);
    // Covers the whole reference screen, so it competes with A and B at every point.
    Recorder* cover = Make(*top, "Cover", {0, 0}, {1080, 1920});
    // 6 beats the cover's 5 although the cover's canvas was made later: sorting order counts
    // before age.
    canvas->sortingOrder = 6;
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("B.Down", "B.Up", "B.Click"));
    canvas->sortingOrder = 4;
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("Cover.Down", "Cover.Up", "Cover.Click"));
    (void)cover;
}

TEST_F(PointerEvents, CanvasesOfOneSortingOrderStackInTheOrderTheyWereMade) {
    struct Layer {
        const char* name;
        int order;
    };
    std::vector<Recorder*> covers;
    // The low canvas is made between the others to show that its lower order counts, not its place
    // in the sequence.
    for (const Layer& l : std::vector<Layer>{{"First", 3}, {"Low", -1}, {"Second", 3}, {"Third", 3}}) {
        covers.push_back(Make(*MakeCanvas(l.name, l.order), std::string(l.name) + "Cover", {0, 0}, {1080, 1920}));
    }
    world.Step();
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("ThirdCover.Down", "ThirdCover.Up", "ThirdCover.Click"));
    // Raising the oldest canvas to 4 lifts it above the two that stay at 3.
    covers[0]->GetComponentInParent<eng::Canvas>()->sortingOrder = 4;
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("FirstCover.Down", "FirstCover.Up", "FirstCover.Click"));
    const auto hits = eng::EventSystem::RaycastAll(overlap);
    // Four covers plus A and B all lie under the point.
    ASSERT_EQ(hits.size(), 6u);
    // Order 4 comes first, then the two of order 3 with the later one on top, then B over A on the
    // fixture's canvas, and the canvas of order -1 last.
    const std::vector<const Recorder*> expected = {covers[0], covers[3], covers[2], b, a, covers[1]};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject, &expected[i]->gameObject()) << i;
    }
}

TEST_F(PointerEvents, HandlersAddedOrRemovedByAHandlerChangeOnlyWhatComesAfter) {
    // Over the empty corner: the meddler first, then a recorder.
    eng::Image* target = UiTest::Make("C", *canvas, {900, 1700}, {150, 150});
    // The order of these two lines matters: the meddler has to get the press before the recorder
    // it removes.
    target->gameObject().AddComponent<Meddler>();
    target->gameObject().AddComponent<Recorder>();
    world.Step();
    // The target spans pixels 450 to 525 by 850 to 925, so the point that usually hits nothing
    // lies inside it.
    Tap(nothing);
    // The removed recorder missed the press; the added one was not yet there for it, but gets the rest.
    EXPECT_THAT(Take(), ElementsAre("C.Up", "C.Click"));
}

TEST_F(PointerEvents, TargetsThatDoNotTakeRaycastsAreSkipped) {
    // B is still drawn on top, but the hit test passes through it to A.
    b->GetComponent<eng::Image>()->raycastTarget = false;
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Up", "A.Click"));

    b->GetComponent<eng::Image>()->raycastTarget = true;
    // The image's own flag is on again, so it is the group alone that lets the tap through.
    b->gameObject().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    Tap(overlap);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Up", "A.Click"));

    b->gameObject().SetActive(false);
    // A stays active with its recorder, but without an enabled image there is nothing for the
    // pointer to hit.
    a->GetComponent<eng::Image>()->SetEnabled(false);
    Tap(overlap);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PointerEvents, DownUpAndClickArriveInOrderWithinOneFrameToo) {
    Press(onlyA);
    EXPECT_THAT(Take(), ElementsAre("A.Down"));
    Release(onlyA);
    EXPECT_THAT(Take(), ElementsAre("A.Up", "A.Click"));
    // Both events are queued before a single step, so one frame has to handle them in the order
    // they were pushed.
    Push(eng::PointerEvent::Type::Down, onlyB);
    Push(eng::PointerEvent::Type::Up, onlyB);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("B.Down", "B.Up", "B.Click"));
}

TEST_F(PointerEvents, ReleasingOverAnotherTargetIsNoClick) {
    Press(onlyA);
    Release(onlyB);  // the move is far past the threshold, so it is a drag too
    // The release and the end of the drag go to A, which took the press, and B under the pointer
    // hears nothing. Up comes before EndDrag.
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"));
}

TEST_F(PointerEvents, APressThatBecameADragSendsNoClick) {
    Press(onlyA);
    Move(onlyA + Vec2(30, 0));
    // The release position differs from the last move, so it counts as movement and causes the
    // second Drag.
    Release(onlyA);  // back over A, still no click
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.EndDrag"));
}

TEST_F(PointerEvents, ADragStartsOnlyPastTheScaledThreshold) {
    // 10 reference pixels at scale 0.5 are 5 screen pixels.
    Press(onlyA);
    // The length of (3, 4) is 5, equal to the threshold, and the press still ends as a click.
    Move(onlyA + Vec2(3, 4));  // exactly 5: not past it
    Release(onlyA + Vec2(3, 4));
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Up", "A.Click"));

    Press(onlyA);
    Move(onlyA + Vec2(0, 5.5f));
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.BeginDrag", "A.Drag"));

    // The drag from the press above is still running, so it is released and its events are thrown
    // away before the next gesture starts.
    eng::Screen::SetSize(1080, 1920);  // scale 1: now 10 pixels
    Release(onlyA);
    Take();
    // A now spans pixels 100 to 500, so the same spot on it lies at doubled coordinates, 150
    // instead of 75.
    const Vec2 onlyAFull = onlyA * 2.0f;
    Press(onlyAFull);
    Move(onlyAFull + Vec2(0, 9));
    Release(onlyAFull + Vec2(0, 9));
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Up", "A.Click"));
}

TEST_F(PointerEvents, APressOnNothingSendsNothingUntilReleased) {
    Press(nothing);
    // An object entered while the pointer is held does not take over the press, so neither A nor B
    // gets a drag, a release or a click.
    Move(onlyA);
    Move(overlap);
    Release(onlyB);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(eng::EventSystem::IsPointerOverGameObject());  // the pointer now rests on B
    Move(nothing);
    EXPECT_FALSE(eng::EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerEvents, BeginDragDragAndEndDragCarryPositionsAndDeltas) {
    Press({100, 100});
    Move({110, 100});
    Move({130, 105});
    // Released where the last move ended, so no third Drag follows.
    Release({130, 105});
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.EndDrag"));
    // The drag begins at the position that crossed the threshold, while the press position stays
    // where the finger went down.
    EXPECT_EQ(a->begin.position, Vec2(110, 100));
    EXPECT_EQ(a->begin.pressPosition, Vec2(100, 100));
    ASSERT_EQ(a->drags.size(), 2u);
    EXPECT_EQ(a->drags[0].delta, Vec2(10, 0));
    // Each delta is taken from the previous position, here (110, 100) to (130, 105), not from the
    // press.
    EXPECT_EQ(a->drags[1].delta, Vec2(20, 5));
    EXPECT_TRUE(a->drags[1].dragging);
    EXPECT_EQ(a->drags[1].pointerPress.get(), &a->gameObject());
}

TEST_F(PointerEvents, AnObjectDeactivatedWhilePressedGetsNoFurtherEvents) {
    Press(onlyA);
    a->gameObject().SetActive(false);
    // A frame passes while A is inactive. That ends the press for good: activating A again does
    // not bring it back.
    world.Step();
    a->gameObject().SetActive(true);
    Move(onlyA + Vec2(40, 0));
    Release(onlyA);
    EXPECT_THAT(Take(), ElementsAre("A.Down"));

    // Destroyed mid-drag: nothing more, and no crash.
    Press(onlyB);
    Move(onlyB + Vec2(20, 0));
    // The drag is under way, as 20 pixels is past the threshold of 5. From here on the test must
    // not use b.
    eng::Destroy(&b->gameObject());
    Move(onlyB + Vec2(40, 0));
    Release(onlyB);
    EXPECT_THAT(Take(), ElementsAre("B.Down", "B.BeginDrag", "B.Drag"));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    eng::Image* child = UiTest::Make("Child", *a, {10, 10}, {50, 50});  // a plain image inside A
    world.Step();
    // The rectangle is in screen pixels, so its centre can be tapped as it is.
    const eng::UiRect r = child->rectTransform().screenRect();
    Tap(r.center());
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Up", "A.Click"));
}

TEST_F(PointerEvents, AButtonInAScrollViewClicksOnATapAndScrollsOnADrag) {
    // B overlaps A and would take hits meant for the scroll view.
    b->gameObject().SetActive(false);
    auto* scroll = a->gameObject().AddComponent<eng::ScrollRect>();
    // Removes just the recorder, as its object now carries the scroll view; a must not be used
    // after this.
    eng::Destroy(a);  // the scroll view handles drags now
    // The content starts with its bottom edge at the view's bottom, so it can move 800 units down
    // before it meets a limit, and the drag below is not damped.
    eng::Image* content = UiTest::Make("Content", *scroll, {0, 0}, {400, 1200});
    scroll->content = &content->rectTransform();
    scroll->horizontal = false;
    eng::Button* button = UiTest::Make<eng::Image>("Item", *content, {50, 50}, {300, 100})->gameObject().AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    world.Step();
    const Vec2 at = button->GetComponent<eng::Image>()->rectTransform().screenRect().center();
    Tap(at);
    EXPECT_EQ(clicks, 1);
    const Vec2 before = content->rectTransform().anchoredPosition();
    Press(at);
    EXPECT_TRUE(button->isPressed());
    Move(at - Vec2(0, 30));
    EXPECT_NEAR(content->rectTransform().anchoredPosition().y - before.y, -60, 1e-3);  // 30 px at scale 0.5
    // The button has moved down with the pointer and is still under it, so it is the drag, not a
    // miss, that prevents the click.
    Release(at - Vec2(0, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(PointerEvents, ADisabledButtonIgnoresClicksAndShowsItsDisabledTint) {
    auto* button = a->gameObject().AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Press(onlyA);
    // The tint is set on the image of the button's own object, and it has changed by the end of
    // the press.
    EXPECT_EQ(a->GetComponent<eng::Image>()->tint, button->pressedColor);
    Release(onlyA);
    EXPECT_EQ(clicks, 1);
    // The flag is a plain field; the tint is compared after the tap, when frames have passed for
    // it to take effect.
    button->interactable = false;
    Tap(onlyA);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a->GetComponent<eng::Image>()->tint, button->disabledColor);
    button->interactable = true;
    // The button's own flag is true again, so the group alone disables it.
    a->gameObject().AddComponent<eng::CanvasGroup>()->interactable = false;
    Tap(onlyA);
    EXPECT_EQ(clicks, 1);
    // The secondary button never clicks.
    a->GetComponent<eng::CanvasGroup>()->interactable = true;
    // The group was made interactable again first, so that nothing but the choice of mouse button
    // can hold back the click.
    Press(onlyA, 1);
    Release(onlyA, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
