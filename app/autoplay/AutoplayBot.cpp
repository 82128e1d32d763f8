#include "app/autoplay/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/scopes/TouchToAimArea.h"
#include "sdk/mediation/SimulatedMediationSdk.h"

#include <algorithm>

namespace vorn::app {
namespace {

// Degrees the crosshair may drift in a frame and still count as resting.
constexpr float kStillDegrees = 0.02f;
constexpr int kStillTicksToPress = 3;
constexpr int kStillTicksToMeasure = 2;
// A view that never rests (a shaking camera) is taken as it is after a second.
constexpr int kRestlessTicks = 60;
// The ray must stay on the same shootable thing this many frames: a passing glance is not a shot.
constexpr int kUnderTicksToRelease = 2;
// How far off the chosen spot the crosshair may be at release, in spot radii, while the view still moves.
constexpr float kReleaseRadii = 1.5f;
// Pauses after a gesture, seconds of real time: the screen answers a tap; the recoil starts after a shot.
constexpr double kAfterTap = 0.6;
constexpr double kAfterShot = 0.3;
constexpr double kAfterSwipe = 0.05;
constexpr double kAfterHold = 0.1;  // the machine gun has stopped already; the view only needs to settle
// The machine gun's first shot comes this long after the press (its warm-up and one interval).
constexpr double kMachineGunFirstShot = 0.7;
// Degrees between a target and any innocent for held fire at the target: the gun's kick throws shots up to a
// degree or so off the crosshair, and an innocent's body hangs below its head.
constexpr float kInnocentClearance = 2.5f;
// An aim that has not settled on anyone by then looks for someone else.
constexpr double kMaxAimSeconds = 5;
// A thing that has moved out of the finger's reach for this long is not followed further: the finger lets go
// where the ray hits nobody, and the next press starts from where the view is.
constexpr double kMaxPinnedSeconds = 1;
// The view trails the drag by about this much; a moving spot is led by it.
constexpr float kLeadSeconds = 0.15f;
constexpr float kVelocitySmoothing = 0.3f;
// The finger keeps this far from the screen's and the aim area's edges, as a fraction of the smaller side.
constexpr float kReachMargin = 0.06f;
constexpr float kMoveEpsilon = 0.25f;  // pixels: a smaller change is not worth a move event
// With nobody to shoot, the aim is let go of up in the sky, where the ray hits nobody.
constexpr float kSkyPitch = -35;

eng::Vec2 Clamp(eng::Vec2 p, const eng::UiRect& r) { return glm::clamp(p, r.min, r.max); }

// Where a finger pressing the area may go: its rectangle on the screen, inset from every edge.
eng::UiRect ReachOf(const TouchToAimArea& area) {
    const eng::UiRect screen{eng::Vec2(0.0f), eng::Vec2(eng::Screen::width(), eng::Screen::height())};
    const auto* rect = area.GetComponent<eng::RectTransform>();
    eng::UiRect r = rect != nullptr ? rect->screenRect().Intersect(screen) : screen;
    const float margin = kReachMargin * std::min(screen.width(), screen.height());
    r.min += eng::Vec2(margin);
    r.max -= eng::Vec2(margin);
    return r;
}

// The drag's pixels back to the turn they ask for.
ViewAngles TurnOf(eng::Vec2 drag) {
    const eng::Vec2 gain = Sight::DragDegreesPerPixel();
    return {-drag.y * gain.y, drag.x * gain.x};
}

eng::GameObject* FirstRoot(const eng::Scene& scene) {
    const auto& roots = scene.RootTransforms();
    return roots.empty() ? nullptr : &roots.front()->gameObject();
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplayOptions options) : options_(std::move(options)) {
    if (options_.taps.empty()) options_.taps = TapTable::Rows(options_.offers);
}

AutoplayBot::~AutoplayBot() { Detach(); }

void AutoplayBot::Attach(eng::World& world) {
    Detach();
    world_ = &world;
    system_ = world.AddSystem(eng::Stage::Input, [this] { Tick(); }, eng::SystemOrder::Input::kAutoplayBot);
}

void AutoplayBot::Detach() {
    // A world already gone took its systems with it.
    if (world_ != nullptr && eng::World::TryCurrent() == world_) world_->RemoveSystem(system_);
    world_ = nullptr;
    system_ = 0;
}

void AutoplayBot::Tick() {
    eng::World* world = eng::World::TryCurrent();
    if (world == nullptr) return;
    const eng::Camera* cam = Sight::Camera();
    const Aim* scope = Scope();
    if (cam != nullptr && scope != nullptr) {
        Watch(Sight::CrosshairAngles(*cam, *scope));
    } else {
        seenCrosshair_ = false;
        stillTicks_ = movingTicks_ = 0;
    }
    switch (gesture_) {
        case Gesture::Tap: ContinueTap(); return;
        case Gesture::Swipe: ContinueSwipe(); return;
        case Gesture::Aim: ContinueAim(); return;
        case Gesture::None: break;
    }
    // Before the pause after a gesture: game time, which that pause counts in, stands still while an advert shows.
    if (TryCloseAdvert()) return;
    const bool innocent = options_.aim == BotAim::Innocents;
    const auto push = [this](eng::PointerEvent::Type type, eng::Vec2 at) { Push(type, at); };
    if (joystick_.Tick(scan_, eng::World::Current().activeScene(), innocent, push)) return;
    if (cookie_.Tick(scan_, eng::World::Current().activeScene(), innocent, push)) return;
    if (eng::Time::unscaledTime() < resumeAt_ || TryTap()) return;
    if (TouchToAimArea* area = AimArea()) TryPress(*area);
}

const Aim* AutoplayBot::Scope() { return scan_.FirstActive<Aim>(eng::World::Current().activeScene()); }

TouchToAimArea* AutoplayBot::AimArea() {
    return scan_.FirstActive<TouchToAimArea>(eng::World::Current().activeScene());
}

void AutoplayBot::Push(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent e;
    e.type = type;
    e.position = at;
    if (options_.input) {
        options_.input(e);
    } else {
        eng::Input::PushPointer(e);
    }
    pointer_ = at;
}

void AutoplayBot::End(double cooldownSeconds) {
    gesture_ = Gesture::None;
    gestureFrames_ = 0;
    resumeAt_ = eng::Time::unscaledTime() + cooldownSeconds;
    stillTicks_ = 0;  // the next press waits for the view to rest again
    chosen_ = nullptr;
    underCrosshair_ = nullptr;
    underTicks_ = 0;
    pinnedSince_ = -1;
    lettingGo_ = false;
    machineGun_ = false;
}

void AutoplayBot::Watch(const ViewAngles& crosshair) {
    const bool still =
        seenCrosshair_ && Sight::Length(Sight::Difference(lastCrosshair_, crosshair)) < kStillDegrees;
    stillTicks_ = still ? stillTicks_ + 1 : 0;
    movingTicks_ = still ? 0 : movingTicks_ + 1;
    lastCrosshair_ = crosshair;
    seenCrosshair_ = true;
}

// ---- taps ----

bool AutoplayBot::TryTap() {
    const std::optional<TapTable::Tap> tap =
        TapTable::Find(scan_, eng::World::Current().activeScene(), options_.taps,
                       [this](const eng::GameObject& b) { return GivenUp(b); });
    if (!tap) return false;
    if (tap->target != nullptr && TapTable::IsAdvert(*tap->target)) ++advertTaps_[tap->target->id()];
    eng::Log::Info("Autoplay: tap {} at ({:.0f}, {:.0f})", tap->name, tap->point.x, tap->point.y);
    Push(eng::PointerEvent::Type::Down, tap->point);
    gesture_ = Gesture::Tap;
    ++counts_.taps;
    return true;
}

bool AutoplayBot::TryCloseAdvert() {
    const auto* network = dynamic_cast<const sdk::SimulatedMediationSdk*>(&sdk::MediationSdk::Get());
    const std::optional<sdk::AdKind> kind = network != nullptr ? network->showing() : std::nullopt;
    if (!kind) return false;
    const eng::Button* close = network->closeButton();
    if (close == nullptr || (*kind == sdk::AdKind::RewardedVideo && network->secondsLeft() > 0)) return true;
    const std::optional<TapTable::Tap> tap = TapTable::ChoiceOf({close});
    if (!tap) return true;
    eng::Log::Info("Autoplay: tap advert close at ({:.0f}, {:.0f})", tap->point.x, tap->point.y);
    Push(eng::PointerEvent::Type::Down, tap->point);
    gesture_ = Gesture::Tap;
    ++counts_.taps;
    return true;
}

bool AutoplayBot::GivenUp(const eng::GameObject& button) const {
    const auto it = advertTaps_.find(button.id());
    return it != advertTaps_.end() && it->second >= TapTable::kMaxAdvertTaps;
}

// Down one frame, up the next on the same spot: a click.
void AutoplayBot::ContinueTap() {
    Push(eng::PointerEvent::Type::Up, pointer_);
    End(kAfterTap);
}

// ---- aiming ----

bool AutoplayBot::TryPress(TouchToAimArea& area) {
    const eng::Camera* cam = Sight::Camera();
    const Aim* scope = Scope();
    const bool rested = stillTicks_ >= kStillTicksToPress || movingTicks_ >= kRestlessTicks;
    if (cam == nullptr || scope == nullptr || !rested) return false;
    const ViewAngles crosshair = lastCrosshair_;
    const TargetFinder::Choice choice = Choose(*cam, crosshair);
    if (choice.thing == nullptr) return false;

    const eng::Vec2 drag = Sight::DragFor(Sight::Difference(crosshair, Sight::AnglesTo(*cam, choice.spot.point)));
    reach_ = ReachOf(area);
    if (reach_.empty()) return false;
    // Start where the whole drag fits, if it can.
    const std::optional<eng::Vec2> spot =
        TapTable::FreeSpot(area.gameObject(), reach_, Clamp(reach_.center() - drag * 0.5f, reach_));
    if (!spot) return false;
    const eng::Vec2 press = *spot;

    Push(eng::PointerEvent::Type::Down, press);
    pressPoint_ = press;
    gestureStart_ = eng::Time::time();
    gestureFrames_ = 0;
    base_ = crosshair;
    chosen_ = choice.thing;
    lastPointTime_ = -1;
    pointVelocity_ = eng::Vec3(0.0f);
    underCrosshair_ = nullptr;
    underTicks_ = 0;
    machineGun_ = Sight::MachineGun();
    if (reach_.Contains(press + drag)) {
        gesture_ = Gesture::Aim;
        ++counts_.presses;
        if (machineGun_) eng::Log::Info("Autoplay: machine gun held, first on {}", Shootables::Describe(*choice.thing));
    } else {
        gesture_ = Gesture::Swipe;  // too wide for one drag: turn as far as the screen allows, fire nothing
        swipeTo_ = Clamp(press + drag, reach_);
    }
    return true;
}

void AutoplayBot::ContinueSwipe() {
    if (++gestureFrames_ < kSwipeFrames) {
        Push(eng::PointerEvent::Type::Move, swipeTo_);
        return;
    }
    Push(eng::PointerEvent::Type::Up, pointer_);
    ++counts_.swipes;
    End(kAfterSwipe);
}

void AutoplayBot::ContinueAim() {
    eng::Scene& scene = eng::World::Current().activeScene();
    const eng::Camera* cam = Sight::Camera();
    const Aim* scope = Scope();
    // A hidden aim area (no target any more, a reload, bullet time, the level over) hears no release.
    if (AimArea() == nullptr || cam == nullptr || scope == nullptr) {
        Push(eng::PointerEvent::Type::Up, pointer_);
        End(kAfterShot);
        return;
    }
    const ViewAngles crosshair = lastCrosshair_;
    // At rest the view shows what the drag asks for: the angles with no drag follow from it.
    if (stillTicks_ >= kStillTicksToMeasure) {
        const ViewAngles turned = TurnOf(pointer_ - pressPoint_);
        base_ = {crosshair.pitch - turned.pitch, crosshair.yaw - turned.yaw};
    }
    if (eng::Time::time() - gestureStart_ > kMaxAimSeconds) {
        chosen_ = nullptr;  // look again, from where the view is now
        gestureStart_ = eng::Time::time() - kMinHoldSeconds;
    }
    if (pinnedSince_ >= 0 && eng::Time::time() - pinnedSince_ > kMaxPinnedSeconds) {
        chosen_ = nullptr;
        lettingGo_ = true;
    }
    if (machineGun_) {
        ContinueHold(*cam, crosshair);
        return;
    }
    SteerAt(*cam, crosshair);
    if (!ReadyToRelease(*cam, crosshair)) return;
    if (const eng::Component* under = Shootables::UnderCrosshair()) {
        eng::Log::Info("Autoplay: release on {}", Shootables::Describe(*under));
        if (Shootables::Judge(*under) == Verdict::Innocent && options_.aim == BotAim::Innocents) {
            innocentScene_ = FirstRoot(scene);
        }
    }
    Push(eng::PointerEvent::Type::Up, pointer_);
    ++counts_.releases;
    End(kAfterShot);
}

// Held fire: the crosshair goes on to the next target as each one falls. The finger lifts when nobody is left in
// view, when the drag has pinned it at the edge of its reach (the next press starts afresh where the drag fits),
// and, while it shoots targets, when an innocent comes into the line of fire: the next press goes to someone else.
void AutoplayBot::ContinueHold(const eng::Camera& cam, const ViewAngles& crosshair) {
    // The innocent it was firing at is down: from now on it shoots targets.
    if (const eng::Component* thing = chosen_.get();
        thing != nullptr && chosenAim_ == BotAim::Innocents && Shootables::Judge(*thing) == Verdict::Neither) {
        eng::Log::Info("Autoplay: {} is down", Shootables::Describe(*thing));
        innocentScene_ = FirstRoot(eng::World::Current().activeScene());
    }
    if (lettingGo_) {
        EndHold("the drag ran out of screen");
        return;
    }
    SteerAt(cam, crosshair);
    const eng::Component* thing = chosen_.get();
    if (thing == nullptr) {
        EndHold("nobody left in view");
        return;
    }
    // Before the gun's first shot nothing is fired at anyone: the drag is still on its way.
    const eng::Component* under = Shootables::UnderCrosshair();
    if (under == nullptr || chosenAim_ != BotAim::Targets || Shootables::Judge(*under) != Verdict::Innocent ||
        eng::Time::time() - gestureStart_ < kMachineGunFirstShot) {
        return;
    }
    eng::Log::Info("Autoplay: {} in the line of fire, {} passed over", Shootables::Describe(*under),
                   Shootables::Describe(*thing));
    passedOver_ = chosen_;
    EndHold("an innocent in the line of fire");
}

void AutoplayBot::EndHold(const char* why) {
    eng::Log::Info("Autoplay: machine gun let go: {}", why);
    Push(eng::PointerEvent::Type::Up, pointer_);
    ++counts_.holds;
    End(kAfterHold);
}

BotAim AutoplayBot::Wanted() const {
    return options_.aim == BotAim::Innocents && !innocentScene_ ? BotAim::Innocents : BotAim::Targets;
}

TargetFinder::Choice AutoplayBot::Choose(const eng::Camera& cam, const ViewAngles& crosshair) {
    std::vector<eng::Component*> things = Shootables::All(scan_, eng::World::Current().activeScene());
    chosenAim_ = Wanted();
    // Held fire sprays round what it is aimed at: targets are taken only clear of the innocents.
    const float clearance = chosenAim_ == BotAim::Targets && Sight::MachineGun() ? kInnocentClearance : 0;
    TargetFinder::Choice choice;
    if (const eng::Component* skipped = passedOver_.get()) {
        std::vector<eng::Component*> others = things;
        std::erase(others, skipped);
        choice = TargetFinder::Choose(others, cam, crosshair, chosenAim_, clearance);
    }
    // Nobody else: the one passed over is wanted again.
    if (choice.thing == nullptr) {
        passedOver_ = nullptr;
        choice = TargetFinder::Choose(things, cam, crosshair, chosenAim_, clearance);
    }
    if (choice.thing == nullptr && chosenAim_ == BotAim::Innocents) {
        chosenAim_ = BotAim::Targets;
        choice = TargetFinder::Choose(things, cam, crosshair, chosenAim_);
    }
    return choice;
}

// Moves the finger so that the view asks for the chosen spot (or for the sky, with nothing left to shoot).
void AutoplayBot::SteerAt(const eng::Camera& cam, const ViewAngles& crosshair) {
    eng::Component* thing = chosen_.get();
    std::optional<AimSpot> spot;
    if (thing != nullptr && TargetFinder::IsEligible(*thing, chosenAim_)) spot = TargetFinder::VisibleSpot(cam, *thing);
    if (!spot && !lettingGo_) {
        const TargetFinder::Choice choice = Choose(cam, crosshair);
        chosen_ = choice.thing;
        if (choice.thing != nullptr) spot = choice.spot;
        lastPointTime_ = -1;
        pointVelocity_ = eng::Vec3(0.0f);
    }
    ViewAngles want{kSkyPitch, crosshair.yaw};
    if (spot) {
        TrackPoint(spot->point);
        want = Sight::AnglesTo(cam, spot->point + pointVelocity_ * kLeadSeconds);
    }
    const eng::Vec2 wanted = pressPoint_ + Sight::DragFor(Sight::Difference(base_, want));
    const eng::Vec2 to = Clamp(wanted, reach_);
    const bool pinned = spot && glm::distance(to, wanted) > kMoveEpsilon;
    if (!pinned) {
        pinnedSince_ = -1;
    } else if (pinnedSince_ < 0) {
        pinnedSince_ = eng::Time::time();
    }
    if (glm::distance(to, pointer_) > kMoveEpsilon) Push(eng::PointerEvent::Type::Move, to);
}

void AutoplayBot::TrackPoint(const eng::Vec3& point) {
    const double now = eng::Time::time();
    if (lastPointTime_ >= 0 && now > lastPointTime_) {
        const eng::Vec3 v = (point - lastPoint_) / static_cast<float>(now - lastPointTime_);
        pointVelocity_ += (v - pointVelocity_) * kVelocitySmoothing;
    }
    lastPoint_ = point;
    lastPointTime_ = now;
}

// The shot takes what the crosshair's ray holds now, so that is what decides.
bool AutoplayBot::ReadyToRelease(const eng::Camera& cam, const ViewAngles& crosshair) {
    eng::Component* under = Shootables::UnderCrosshair();
    if (under != nullptr && TargetFinder::IsEligible(*under, chosenAim_)) {
        underTicks_ = under == underCrosshair_.get() ? underTicks_ + 1 : 1;
        underCrosshair_ = under;
    } else {
        underCrosshair_ = nullptr;
        underTicks_ = 0;
    }
    if (eng::Time::time() - gestureStart_ < kMinHoldSeconds) return false;
    const eng::Component* thing = chosen_.get();
    if (thing == nullptr) return Aim::aimInfo.get().target.get() == nullptr || underTicks_ >= kUnderTicksToRelease;
    if (underTicks_ < kUnderTicksToRelease) return false;
    if (stillTicks_ >= kStillTicksToMeasure) return true;
    const std::optional<AimSpot> spot = TargetFinder::VisibleSpot(cam, *thing);
    if (!spot) return true;
    const float off = Sight::Length(Sight::Difference(crosshair, Sight::AnglesTo(cam, spot->point)));
    return off < kReleaseRadii * TargetFinder::AngularRadius(cam, *spot);
}

}  // namespace vorn::app
