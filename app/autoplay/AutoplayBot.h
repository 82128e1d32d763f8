#pragma once
// The autoplay bot plays as a person does, through the pointer alone. Once a frame, before the engine reads
// input, it looks at what the last frame showed and pushes pointer down, move and up events at screen
// positions: a tap on whatever the tap table says moves the game on (the menu's start area, a reward screen's
// button), and on the aim area a press, a drag that brings the crosshair onto a thing to shoot (a head, a glass
// panel: see Shootables), and a release once the crosshair's own ray lies on something it may shoot. It never
// calls the game; every shot is the soldier's answer to the release. Turns wider than the screen allows are made
// with quick swipes that end before a release can fire. With the machine gun, which fires while the finger stays
// down, a press is held instead: the drag sweeps the crosshair from one target to the next as each one falls, and
// the finger lifts only when nobody is left in view, the drag has run out of screen, or an innocent comes into the
// line of fire (held fire takes only targets clear of the innocents to begin with).
#include "app/autoplay/CookieCarving.h"
#include "app/autoplay/JoystickPlay.h"
#include "app/autoplay/SceneScan.h"
#include "app/autoplay/Sight.h"
#include "app/autoplay/TapTable.h"
#include "app/autoplay/TargetFinder.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace vorn {
class Aim;
class TouchToAimArea;
}  // namespace vorn

namespace vorn::app {

struct AutoplayOptions {
    // Innocents: in every scene, shoot one innocent first (a contestant who is not a target, a tempered panel: the
    // level is lost for it), then the targets, so a level without guards still moves on.
    BotAim aim = BotAim::Targets;
    // Whether it watches the rewarded videos the screens after a level offer, or declines them.
    BotOffers offers = BotOffers::Decline;
    // Where the pointer events go; the engine's input when empty (tests listen in here).
    std::function<void(const eng::PointerEvent&)> input;
    // What it taps to move the game on; the game's table for `offers` when empty.
    std::vector<TapTable::Row> taps;
};

class AutoplayBot {
public:
    // A release only fires once the aim has been up this long (the soldier's rule), with a frame to spare.
    static constexpr double kMinHoldSeconds = 0.25;
    // A quick swipe ends well before a release could fire.
    static constexpr int kSwipeFrames = 2;

    struct Counts {
        int taps = 0;
        int presses = 0;   // aimed presses on the aim area
        int swipes = 0;    // quick turns that fire nothing
        int releases = 0;  // aimed releases: each one a shot
        int holds = 0;     // machine-gun presses let go of, each one fired across as many targets as it reached
    };

    explicit AutoplayBot(AutoplayOptions options = {});
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Runs Tick every frame of `world` ahead of the engine's input stage, so what it pushes is that frame's touch.
    void Attach(eng::World& world);
    void Detach();

    // One look at the screen and the pointer events that follow from it.
    void Tick();

    const Counts& counts() const { return counts_; }
    bool pointerDown() const { return gesture_ != Gesture::None; }

private:
    enum class Gesture { None, Tap, Swipe, Aim };

    // The scene's scope and aim area, when shown.
    const Aim* Scope();
    TouchToAimArea* AimArea();
    void Push(eng::PointerEvent::Type type, eng::Vec2 at);
    void End(double cooldownSeconds);
    void Watch(const ViewAngles& crosshair);

    // A full-screen advert: its close button is tapped once it may be (a rewarded video's after the reward).
    // True while one shows: nothing behind it can be reached.
    bool TryCloseAdvert();
    bool TryTap();
    // A watch-ad button tapped too often in vain is passed over for the screen's other choices.
    bool GivenUp(const eng::GameObject& button) const;
    bool TryPress(TouchToAimArea& area);
    void ContinueTap();
    void ContinueSwipe();
    void ContinueAim();
    // The machine gun's press: steer on, from target to target, and let go only when there is nothing to fire at
    // (or an innocent is in the way).
    void ContinueHold(const eng::Camera& cam, const ViewAngles& crosshair);
    void EndHold(const char* why);
    // Whom to shoot now: innocents until this scene's one has been shot, then targets.
    BotAim Wanted() const;
    // The nearest shootable thing, of the wanted kind when there is one; sets chosenAim_.
    TargetFinder::Choice Choose(const eng::Camera& cam, const ViewAngles& crosshair);
    void SteerAt(const eng::Camera& cam, const ViewAngles& crosshair);
    void TrackPoint(const eng::Vec3& point);
    bool ReadyToRelease(const eng::Camera& cam, const ViewAngles& crosshair);

    AutoplayOptions options_;
    eng::World* world_ = nullptr;
    int system_ = 0;
    Counts counts_;
    SceneScan scan_;
    // The levels steered with the on-screen joystick.
    JoystickPlay joystick_;
    // The cookie carved as a contestant: the needle steered dot by dot with the joystick.
    CookieCarving cookie_;

    Gesture gesture_ = Gesture::None;
    int gestureFrames_ = 0;
    double gestureStart_ = 0;  // scaled seconds
    double resumeAt_ = 0;      // unscaled seconds: no new gesture before this
    eng::Vec2 pressPoint_{0.0f};
    eng::Vec2 pointer_{0.0f};
    eng::Vec2 swipeTo_{0.0f};
    eng::UiRect reach_;  // where the finger may go during the press

    // Watching the view: how long the crosshair has held still.
    bool seenCrosshair_ = false;
    ViewAngles lastCrosshair_;
    int stillTicks_ = 0;
    int movingTicks_ = 0;

    // The aim: the view's angles with no drag (measured whenever the view rests), the thing steered at, the
    // motion of the spot on it, and what has been under the crosshair's ray.
    ViewAngles base_;
    eng::Ref<eng::Component> chosen_;
    BotAim chosenAim_ = BotAim::Targets;
    eng::Vec3 lastPoint_{0.0f};
    eng::Vec3 pointVelocity_{0.0f};
    double lastPointTime_ = -1;
    eng::Ref<eng::Component> underCrosshair_;
    int underTicks_ = 0;
    // The press is the machine gun's: it fires while held, and the release fires nothing.
    bool machineGun_ = false;
    // The last target whose hold was let go because an innocent stood in the line of fire: the next choice is
    // someone else while there is anyone else.
    eng::Ref<eng::Component> passedOver_;
    // Since when (scaled seconds, -1 for not) the finger has been held at the edge of its reach short of where it
    // should be, and whether the gesture is being let go of for a fresh press.
    double pinnedSince_ = -1;
    bool lettingGo_ = false;

    // Taps on each watch-ad button, by object id; an id never comes back, so a new scene starts with none.
    std::unordered_map<eng::ObjectId, int> advertTaps_;

    // An object of the scene in which the innocent was shot: it reads null once another scene is loaded.
    eng::Ref<eng::GameObject> innocentScene_;
};

}  // namespace vorn::app
