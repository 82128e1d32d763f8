// The aim area and the joystick: when the area may be touched, what a touch on it does, and the joystick's
// radius, deflection and click rules, both called directly and through the real pointer event system.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/combat/scopes/TouchToAimArea.h"
#include "tests/game/combat/scopes/ScopeScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using eng::Vec2;

// Exercises the touch area and the joystick in three ways: events fired on EventManager, handlers
// called directly with At(), and pointer input pushed through the fixture's Press, Move and
// Release, which each run a frame. A JoystickLog subscribed before the gesture gathers what the
// joystick raises, and the tests compare its order, places and deflections with the expected ones.
// The area tests spawn both prefabs, since a touch on the area is handed on to the joystick.
// Joystick tests begin with Make(), because the radius is measured only once a frame has run.
eng::PointerEventData At(Vec2 position) {
    eng::PointerEventData e;
    e.position = position;
    return e;
}

// Everything the joystick reports, in order.
struct JoystickLog {
    // The callbacks hold a pointer to this log, so it must stay in place and alive for as long as
    // the joystick can raise events.
    explicit JoystickLog(EasyJoystick& j) {
        j.onPointerDown.Add([this](Vec2 p) { Note("down", p); });
        j.onPointerUp.Add([this](Vec2 p) { Note("up", p); });
        j.onPointerClick.Add([this](Vec2 p) { Note("click", p); });
        // Begin and end carry no position. A zero is noted in its place so that events[i] and
        // positions[i] keep describing the same event.
        j.onBeginDrag.Add([this] { Note("begin", Vec2(0)); });
        j.onDragEnd.Add([this] { Note("end", Vec2(0)); });
        // Deflections arrive once per frame, so they are kept out of events; the expected event
        // order then does not depend on how many frames a test runs.
        j.onDeltaJoystick.Add([this](Vec2 d) { deltas.push_back(d); });
    }
    void Note(const char* what, Vec2 p) {
        events.emplace_back(what);
        positions.push_back(p);
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }
    std::vector<std::string> events;
    std::vector<Vec2> positions;
    std::vector<Vec2> deltas;
};

// --- the aim area ----------------------------------------------------------------------------------------

enum class Bus { TargetOn, TargetOff, ReloadOn, ReloadOff, BulletTimeOn, BulletTimeOff, LevelDone };

// Target and reload each use one event with a bool state, while bullet time has separate begin and
// end events and the level's end has no opposite.
void Fire(Bus what) {
    switch (what) {
        case Bus::TargetOn:
            EventManager::Fire_onTargetActive(true);
            break;
        case Bus::TargetOff:
            EventManager::Fire_onTargetActive(false);
            break;
        case Bus::ReloadOn:
            EventManager::Fire_onReloadStatus(true);
            break;
        case Bus::ReloadOff:
            EventManager::Fire_onReloadStatus(false);
            break;
        case Bus::BulletTimeOn:
            EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
            break;
        case Bus::BulletTimeOff:
            EventManager::Fire_onHeadshotBulletTimeEnd();
            break;
        case Bus::LevelDone:
            EventManager::Fire_onLevelCompleted(LevelCompleteInfo{true, false});
            break;
    }
}

// The visibility is compared straight after the event with no frame in between, so the area has to
// react inside its event handler.
struct AreaCase {
    const char* name;
    std::vector<std::pair<Bus, bool>> steps;  // an event, and whether the area is shown after it
};

class AimArea : public ScopeScene {
protected:
    // The base SetUp has to run first because it registers the prefabs that Spawn instantiates.
    // The aim assets are written before the spawns, so they are already there when the prefabs'
    // components come to life.
    void SetUp() override {
        ScopeScene::SetUp();
        AuthorAims();
        joystick = &Spawn<EasyJoystick>(ScopePrefabs::kJoystickName);
        area = &Spawn<TouchToAimArea>(ScopePrefabs::kTouchToAimAreaName);
        flow.Step();
    }

    // Looks at the whole hierarchy, so an inactive parent counts as hidden too.
    bool Shown() const { return area->gameObject().activeInHierarchy(); }

    // The hints: every graphic of the area but its own invisible touch surface.
    std::vector<eng::Graphic*> Hints() const {
        std::vector<eng::Graphic*> hints;
        // Passing true includes inactive objects, so the hints are found even while the area is
        // hidden.
        for (eng::Graphic* g : area->gameObject().GetComponentsInChildren<eng::Graphic>(true)) {
            // Compares the owning objects, not the graphics, so whatever graphic sits on the
            // area's own object is left out.
            if (&g->gameObject() != &area->gameObject()) hints.push_back(g);
        }
        return hints;
    }

    EasyJoystick* joystick = nullptr;
    TouchToAimArea* area = nullptr;
};

// The area is shown when a target is active, no reload or bullet time runs and the level is not
// over. Each condition is remembered separately: with ReloadOn, TargetOn, ReloadOff the target
// event shows nothing at first, yet the reload's end reveals the area without a second target
// event. LevelDone is final, so a later TargetOn has no effect.
TEST_F(AimArea, IsShownExactlyWhileATargetIsActiveAndNoReloadOrBulletTimeRuns) {
    const std::vector<AreaCase> cases = {
        {"a target shows it and losing it hides it", {{Bus::TargetOn, true}, {Bus::TargetOff, false}}},
        {"a reload hides it and its end shows it again",
         {{Bus::TargetOn, true}, {Bus::ReloadOn, false}, {Bus::ReloadOff, true}}},
        {"a target during a reload waits for the reload",
         {{Bus::ReloadOn, false}, {Bus::TargetOn, false}, {Bus::ReloadOff, true}}},
        {"a reload ending with no target keeps it hidden", {{Bus::ReloadOn, false}, {Bus::ReloadOff, false}}},
        {"a target during bullet time waits for its end",
         {{Bus::BulletTimeOn, false}, {Bus::TargetOn, false}, {Bus::BulletTimeOff, true}}},
        {"bullet time ending after the target left keeps it hidden",
         {{Bus::TargetOn, true}, {Bus::BulletTimeOn, false}, {Bus::TargetOff, false}, {Bus::BulletTimeOff, false}}},
        {"after the level ends nothing shows it",
         {{Bus::TargetOn, true},
          {Bus::LevelDone, false},
          {Bus::TargetOn, false},
          {Bus::ReloadOff, false},
          {Bus::BulletTimeOff, false}}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Conditions remembered from one case, a finished level above all, would otherwise decide
        // the next one.
        eng::Destroy(&area->gameObject());  // each case with a fresh area
        // The member has to be set again, because Shown() reads through it and the old object is
        // destroyed.
        area = &Spawn<TouchToAimArea>(ScopePrefabs::kTouchToAimAreaName);
        EXPECT_FALSE(Shown()) << "hidden when it is created";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Fire(c.steps[i].first);
            EXPECT_EQ(Shown(), c.steps[i].second) << "after step " << i;
        }
    }
}

// One gesture from press to release: the press raises onAim once with true and hides the hints,
// and the drag goes on to the joystick although it started on the area.
TEST_F(AimArea, ATouchRaisesTheScopeHidesTheHintsAndReachesTheJoystick) {
    JoystickLog log(*joystick);
    std::vector<bool> aims;
    EventManager::onAim.Add([&](bool state) { aims.push_back(state); });
    Fire(Bus::TargetOn);
    flow.Step();
    // Without this check the loops over the hints would pass on an empty list and prove nothing.
    ASSERT_FALSE(Hints().empty());
    for (eng::Graphic* hint : Hints()) EXPECT_TRUE(hint->enabled());

    const Vec2 press(270, 300);
    Press(press);
    EXPECT_THAT(aims, ::testing::ElementsAre(true));
    // The graphics are disabled while the area itself goes on handling the gesture, as the moves
    // below still have to reach the joystick.
    for (eng::Graphic* hint : Hints()) EXPECT_FALSE(hint->enabled()) << hint->name();
    // 60 pixels are well past the drag threshold, so this move begins the drag and the next one
    // continues it.
    Move(press + Vec2(60, 0));
    Move(press + Vec2(90, 20));
    Release(press + Vec2(90, 20));
    // The release gives up before end, and no click, because the touch had become a drag.
    EXPECT_THAT(log.events, ::testing::ElementsAre("down", "begin", "up", "end"));
    EXPECT_EQ(log.positions[0], press);
    // Index 2 is the up event, at (270, 300) + (90, 20) = (360, 320). Index 1 is the zero noted
    // for begin.
    EXPECT_EQ(log.positions[2], press + Vec2(90, 20));
    EXPECT_FALSE(log.deltas.empty()) << "the drag reached the joystick's routine";

    // The hints are expected back on the aim event, so whoever lowers the weapon has to raise
    // onAim with false.
    EventManager::Fire_onAim(false);  // the soldier lowers the weapon
    for (eng::Graphic* hint : Hints()) EXPECT_TRUE(hint->enabled()) << hint->name();
}

TEST_F(AimArea, AHiddenAreaTakesNoTouchAndADestroyedOneLeavesNothingOnTheBus) {
    std::vector<bool> aims;
    EventManager::onAim.Add([&](bool state) { aims.push_back(state); });
    // SetUp fires no target event, so the area is still hidden here; the same spot raises the
    // scope in the test above once a target is active.
    Press({270, 300});
    Release({270, 300});
    EXPECT_TRUE(aims.empty());

    eng::Destroy(&area->gameObject());
    flow.Step();
    Fire(Bus::TargetOn);
    Fire(Bus::BulletTimeOn);
    Fire(Bus::BulletTimeOff);
    EventManager::Fire_onAim(false);  // TearDown fails on the error a stale handler would log
}

// A scene may hand the prefabs its HUD canvas as parent, the area before the joystick; they still sort as
// their own canvases, so the area (when shown) takes the touch above the joystick's surface.
TEST_F(AimArea, InsideAnotherCanvasTheAreaStillLiesAboveTheJoystick) {
    // The two root copies from SetUp would compete for the same touches. The fixture's pointers
    // are stale from here on, so the test uses only its own locals.
    eng::Destroy(&area->gameObject());
    eng::Destroy(&joystick->gameObject());
    eng::GameObject* hud = eng::GameObject::Create("HUD");
    hud->AddComponent<eng::CanvasScaler>();
    hud->AddComponent<eng::Canvas>();
    // The area goes in first on purpose: by sibling order alone the joystick, added later, would
    // lie above it and take the touch.
    eng::Instantiate(ScopePrefabs::kTouchToAimAreaName, &hud->transform());
    eng::GameObject* stick = eng::Instantiate(ScopePrefabs::kJoystickName, &hud->transform());
    JoystickLog log(*stick->GetComponent<EasyJoystick>());
    std::vector<bool> aims;
    EventManager::onAim.Add([&](bool state) { aims.push_back(state); });
    flow.Step();

    Press({270, 300});
    Release({270, 300});
    EXPECT_TRUE(aims.empty()) << "hidden, the area lets the touch through to the joystick";
    // The joystick's own surface gets the whole tap here, and the event system sends the click
    // after the up.
    EXPECT_THAT(log.events, ::testing::ElementsAre("down", "up", "click"));
    Fire(Bus::TargetOn);
    flow.Step();
    Press({270, 300});
    Release({270, 300});
    EXPECT_THAT(aims, ::testing::ElementsAre(true));
    // The log is not cleared between the taps, so the first three entries belong to the first tap
    // and only down and up are new.
    EXPECT_THAT(log.events, ::testing::ElementsAre("down", "up", "click", "down", "up")) << "handed on, no click";
}

// --- the joystick ----------------------------------------------------------------------------------------

class Joystick : public ScopeScene {
protected:
    // Returns a joystick whose radius is already valid. Calling the handlers straight after Spawn
    // would work with an unmeasured one.
    EasyJoystick& Make() {
        EasyJoystick& j = Spawn<EasyJoystick>(ScopePrefabs::kJoystickName);
        flow.Step();  // Start measures the radius
        return j;
    }
    static eng::GameObject& Base(EasyJoystick& j) { return j.joystickRect->gameObject(); }
    static eng::GameObject& Knob(EasyJoystick& j) { return j.ballRect->gameObject(); }
};

// The prefab's base is 320 reference units wide and its knob 140: the knob travels 90 units each way.
TEST_F(Joystick, TheRadiusIsTheKnobsTravelInScreenPixels) {
    // Base minus knob is 320 - 140 = 180 units on each axis, and 1080 x 1920 maps one unit to one
    // pixel. At a width of 720 the x part is 180 * 720 / 1080 = 120, so the radius is half of
    // |(120, 180)| = 216.333, which is 108.167.
    const struct {
        int width, height;
        float radius;
    } cases[] = {
        {1080, 1920, 127.279f},  // 0.5 * |(180, 180)|
        {540, 960, 63.640f},     // half the pixels per unit
        {1080, 960, 100.623f},   // 0.5 * |(180, 90)|: each axis keeps its own ratio
        {720, 1920, 108.167f},   // 0.5 * |(120, 180)|
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen size must be set before Make(), as the radius is taken from it during Make's
        // frame.
        eng::Screen::SetSize(c.width, c.height);
        EasyJoystick& j = Make();
        EXPECT_NEAR(j.maxDeltaMag(), c.radius, 1e-3f);
        eng::Destroy(&j.gameObject());
    }
}

TEST_F(Joystick, ADragReportsTheDeflectionOverTheRadiusEveryFrame) {
    // Clamping needs limitMaxDelta on and lerpJoystick off: in the last row the limit is on, but
    // the drifting base still lets the deflection exceed 1. At 540 x 960 the radius is 63.640, so
    // the drag (20, -10) of length 22.361 reports 0.351, and (1000, 500) of length 1118.034
    // reports 17.568 when unclamped.
    const struct {
        const char* name;
        bool limitMaxDelta, lerpJoystick;
        Vec2 drag;
        bool clamped;
    } cases[] = {
        {"far outside, clamped", true, false, {1000, 500}, true},
        {"inside the radius", true, false, {20, -10}, false},
        {"far outside, unlimited", false, false, {1000, 500}, false},
        {"far outside, drifting base", true, true, {1000, 500}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EasyJoystick& j = Make();
        j.limitMaxDelta = c.limitMaxDelta;
        j.lerpJoystick = c.lerpJoystick;
        JoystickLog log(j);
        const Vec2 start(200, 300);
        j.OnBeginDrag(At(start));
        j.OnDrag(At(start + c.drag));
        flow.Step(3);
        ASSERT_GE(log.deltas.size(), 2u) << "one report per frame";
        // The first report is used because a drifting base closes in on the pointer, which makes
        // later reports smaller.
        const Vec2 first = log.deltas.front();
        // The plain quotient holds only without a dead zone, so this test relies on the joystick's
        // deadZone being 0 by default.
        const float expected = c.clamped ? 1.0f : glm::length(c.drag) / j.maxDeltaMag();
        EXPECT_NEAR(glm::length(first), expected, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(first), glm::normalize(c.drag)), 1.0f, 1e-5f) << "same direction";
        // The knob sits at the reported deflection (clamped) or under the pointer (otherwise).
        const Vec2 knob(Knob(j).transform().position());
        const Vec2 expectKnob = c.clamped ? start + glm::normalize(c.drag) * j.maxDeltaMag() : start + c.drag;
        EXPECT_LT(glm::distance(knob, expectKnob), 1e-2f);
        j.OnEndDrag(At(start + c.drag));
        const size_t reports = log.deltas.size();
        flow.Step(2);
        EXPECT_EQ(log.deltas.size(), reports) << "no reports after the drag ends";
        // The joystick goes before the log leaves scope, since its events still point to that log.
        eng::Destroy(&j.gameObject());
    }
}

// The base starts 200 pixels from the pointer and has to get closer in every frame. The strict
// comparison also demands a gradual approach: a base that reached the pointer within the 30 frames
// would stop getting closer and fail.
TEST_F(Joystick, BaseAndKnobShowWhileDraggingAndTheDriftingBaseCatchesUp) {
    EasyJoystick& j = Make();
    EXPECT_FALSE(Base(j).activeSelf());
    EXPECT_FALSE(Knob(j).activeSelf());
    j.lerpJoystick = true;
    const Vec2 start(200, 300), pointer(400, 300);
    j.OnBeginDrag(At(start));
    EXPECT_TRUE(Base(j).activeSelf());
    EXPECT_TRUE(Knob(j).activeSelf());
    EXPECT_EQ(Vec2(Base(j).transform().position()), start);
    j.OnDrag(At(pointer));
    // Taken before any frame runs, so the loop's first pass already checks a step of the drift.
    float last = glm::distance(Vec2(Base(j).transform().position()), pointer);
    for (int i = 0; i < 30; ++i) {
        flow.Step();
        const float now = glm::distance(Vec2(Base(j).transform().position()), pointer);
        EXPECT_LT(now, last) << "frame " << i;
        last = now;
    }
    flow.RunFor(3);
    EXPECT_LT(glm::distance(Vec2(Base(j).transform().position()), pointer), 0.5f);
    j.OnEndDrag(At(pointer));
    EXPECT_FALSE(Base(j).activeSelf());
    EXPECT_FALSE(Knob(j).activeSelf());

    // With showJoystick off a drag may still begin, but neither part becomes visible.
    j.showJoystick = false;  // the soldier's levels
    j.OnBeginDrag(At(start));
    EXPECT_FALSE(Base(j).activeSelf());
    EXPECT_FALSE(Knob(j).activeSelf());
}

// Pressed through the pointer system: the base shows under the thumb at once, stays there when the finger has
// moved far enough to drag, and the knob goes with the finger; a tap shows it and takes it away again.
TEST_F(Joystick, TheBaseAppearsWhereThePressStartsAndTheKnobFollowsTheFinger) {
    EasyJoystick& j = Make();
    JoystickLog log(j);
    const Vec2 p(270, 200);
    Press(p);
    EXPECT_TRUE(Base(j).activeSelf());
    EXPECT_TRUE(Knob(j).activeSelf());
    EXPECT_EQ(Vec2(Base(j).transform().position()), p);
    Move(p + Vec2(3, 0));  // less than the drag threshold: no drag yet
    // The press has already shown the base and knob, so visibility and isDragging are separate
    // states.
    EXPECT_FALSE(j.isDragging());
    const Vec2 finger = p + Vec2(40, -20);
    Move(finger);
    ASSERT_TRUE(j.isDragging());
    EXPECT_EQ(Vec2(Base(j).transform().position()), p) << "not where the drag began";
    EXPECT_LT(glm::distance(Vec2(Knob(j).transform().position()), finger), 1e-3f);
    // An extra frame makes sure that the last report belongs to the finger's new place.
    flow.Step();
    ASSERT_FALSE(log.deltas.empty());
    // Multiplying by the radius turns the deflection back into pixels, which must give the offset
    // from the press, (40, -20), and not from where the threshold was crossed.
    EXPECT_NEAR(glm::length(log.deltas.back() * j.maxDeltaMag() - (finger - p)), 0, 1e-3f);
    const Vec2 far = p + Vec2(0, 500);
    Move(far);
    // The finger is 500 pixels up, but the knob stops one radius, 63.640 pixels, above the press.
    EXPECT_LT(glm::distance(Vec2(Knob(j).transform().position()), p + Vec2(0, j.maxDeltaMag())), 1e-3f)
        << "held at the rim";
    Release(far);
    EXPECT_FALSE(Base(j).activeSelf());
    Press(p + Vec2(100, 0));
    EXPECT_EQ(Vec2(Base(j).transform().position()), p + Vec2(100, 0));
    Release(p + Vec2(100, 0));
    // No drag began in this tap, so no drag end follows and the release itself has to hide the
    // parts.
    EXPECT_FALSE(Base(j).activeSelf()) << "a tap takes it away again";
    EXPECT_FALSE(Knob(j).activeSelf());
}

// Round the centre a thumb resting on the glass reports nothing; past it the deflection grows from 0 to 1 at the rim.
TEST_F(Joystick, TheDeadZoneReportsNoDeflectionAndTheRestGrowsToOneAtTheRim) {
    // The expected value is (radii - deadZone) / (1 - deadZone), held between 0 and 1. For 0.58
    // with a dead zone of 0.16 that is 0.42 / 0.84 = 0.5, and at exactly 0.16 it is 0. With no
    // dead zone the value passes through unchanged.
    const struct {
        float deadZone, radii, reported;
    } cases[] = {
        {0.16f, 0.1f, 0}, {0.16f, 0.16f, 0}, {0.16f, 0.58f, 0.5f}, {0.16f, 1, 1},
        {0.16f, 3, 1},    {0, 0.1f, 0.1f},   {0, 0.5f, 0.5f},      {0.5f, 0.75f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deadZone) + " at " + std::to_string(c.radii));
        EasyJoystick& j = Make();
        j.deadZone = c.deadZone;
        JoystickLog log(j);
        const Vec2 start(200, 300), direction = glm::normalize(Vec2(3, 4));
        j.OnPointerDown(At(start));
        j.OnBeginDrag(At(start));
        j.OnDrag(At(start + direction * (c.radii * j.maxDeltaMag())));
        flow.Step();
        // Even inside the dead zone a report arrives each frame; its value is the zero vector.
        ASSERT_FALSE(log.deltas.empty());
        const Vec2 d = log.deltas.back();
        EXPECT_NEAR(glm::length(d), c.reported, 1e-4f);
        // A zero vector has no direction, and normalizing it would divide by zero.
        if (c.reported > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(d), direction), 1, 1e-5f) << "same direction";
        }
        EXPECT_EQ(j.Deflection(), d);
        j.OnPointerUp(At(start));
        j.OnEndDrag(At(start));
        eng::Destroy(&j.gameObject());
    }
}

// The handlers are first called directly with the click ahead of the up, then through the event
// system, which sends it after. A click must be dropped in the first order too, so the joystick
// has to remember the drag by itself.
TEST_F(Joystick, AClickThatFollowsADragIsNoClick) {
    EasyJoystick& j = Make();
    JoystickLog log(j);
    const Vec2 p(200, 300);
    j.OnPointerDown(At(p));
    j.OnBeginDrag(At(p));
    j.OnDrag(At(p + Vec2(50, 0)));
    j.OnPointerClick(At(p + Vec2(50, 0)));
    j.OnPointerUp(At(p + Vec2(50, 0)));
    j.OnEndDrag(At(p + Vec2(50, 0)));
    EXPECT_EQ(log.Count("click"), 0);
    j.OnPointerDown(At(p));
    j.OnPointerClick(At(p));
    EXPECT_EQ(log.Count("click"), 1) << "a press without a drag is a click";
    EXPECT_EQ(log.positions.back(), p);

    // The same through the pointer event system: a drag on the surface, then a tap.
    Press(p);
    Move(p + Vec2(80, 0));
    Release(p + Vec2(80, 0));
    Press(p);
    Release(p);
    // The counts run over the whole test: one direct click plus the final tap, and one direct drag
    // plus the one through the event system.
    EXPECT_EQ(log.Count("click"), 2);
    EXPECT_EQ(log.Count("begin"), 2);
    EXPECT_EQ(log.Count("end"), 2);
}

// Runs a complete gesture with getInput off. The drag of 500 pixels lies far outside the radius
// and two frames pass, so missing reports cannot be blamed on a small deflection or on lack of
// time.
TEST_F(Joystick, WithoutInputNothingIsReported) {
    EasyJoystick& j = Make();
    JoystickLog log(j);
    j.getInput = false;
    const Vec2 p(200, 300);
    j.OnPointerDown(At(p));
    j.OnBeginDrag(At(p));
    j.OnDrag(At(p + Vec2(500, 0)));
    flow.Step(2);
    j.OnPointerClick(At(p));
    j.OnPointerUp(At(p));
    j.OnEndDrag(At(p));
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(log.deltas.empty());
    EXPECT_FALSE(j.isDragging());
    EXPECT_FALSE(Knob(j).activeSelf());
}

}  // namespace
}  // namespace vorn::test
