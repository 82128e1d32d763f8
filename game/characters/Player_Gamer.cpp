/*
 * Turns joystick events into stored intent, a running flag and a wanted facing, which Update
 * applies once a frame, first as a turn and then as a step. The light decides whether a press is
 * heard: the press callback lives from a green event to the next light event, while release and
 * deflection are subscribed from creation. Being caught, finishing and dying are announced through
 * EventManager rather than told to the level directly. Completion and death are checked before
 * moving and before catching, so a finished or dead runner is out of both.
 */
#include "game/characters/Player_Gamer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/AnimParameters.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"

#include <algorithm>

namespace vorn {
namespace {

const eng::Color kOwnColor{0, 1, 0, 1};
const eng::Color kTargetColor{1, 0, 0, Player_Gamer::kTargetAlpha};

}  // namespace

eng::Outline* Player_Gamer::outline() const { return outline_.get(); }

void Player_Gamer::Awake() {
    ChooseLook();
    outline_ = GetComponentInChildren<eng::Outline>(true);
    SetOutline(kOwnColor, kOutlineWidth);
    ID = kID;
    // Starts from the placed facing; otherwise Update would turn the character toward aimRot's
    // default before the stick is touched.
    aimRot = transform().rotation();
    if (!joystick) joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    if (EasyJoystick* stick = joystick.get()) {
        // Held outside Keep so that OnFinishLine can end it early.
        release_ = stick->onPointerUp.Subscribe(this, &Player_Gamer::OnRelease);
        Keep(stick->onDeltaJoystick.Subscribe(this, &Player_Gamer::OnDeflection));
    }
    Keep(EventManager::onLightStateChanged.Subscribe(this, &Player_Gamer::OnLightStateChanged));
    Keep(EventManager::onTimerEnd.Subscribe(this, &Player_Gamer::OnTimerEnd));
    Agent::Awake();
}

void Player_Gamer::ChooseLook() {
    eng::GameObject* keep = GameSettings::UseIOSVariants() ? iosChar.get() : mainChar.get();
    eng::GameObject* drop = GameSettings::UseIOSVariants() ? mainChar.get() : iosChar.get();
    if (keep == nullptr) return;  // one look serves both
    keep->SetActive(true);
    // Both references may name one object, and destroying it would remove the look just activated.
    if (drop != nullptr && drop != keep) {
        drop->SetActive(false);
        eng::Destroy(drop);
    }
}

void Player_Gamer::SetOutline(const eng::Color& color, float width) {
    eng::Outline* o = outline();
    if (o == nullptr) return;
    o->SetEnabled(true);
    o->SetOutlineColor(color);
    o->SetOutlineWidth(width);
}

void Player_Gamer::CrossFade(std::string_view state) {
    if (eng::Animator* a = animator()) a->CrossFade(state, kFade);
}

// The joystick.

void Player_Gamer::OnPress(eng::Vec2) {
    isMoving = true;
    CrossFade(AnimParameters::Run);
}

void Player_Gamer::OnRelease(eng::Vec2) {
    isMoving = false;
    CrossFade(AnimParameters::Stop);
}

// Stick up is world forward. A stick at rest (or inside its dead zone) keeps the facing it had.
void Player_Gamer::OnDeflection(eng::Vec2 stick) {
    if (stick.x == 0 && stick.y == 0) return;
    // Only the direction counts: (0.5, 0) and (1, 0) both face world +x, and the run speed stays
    // the same.
    aimRot = eng::Rotation::LookRotation(eng::Vec3(stick.x, 0, stick.y));
}

void Player_Gamer::Update() {
    if (isDeath() || isCompleted) return;
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    // At dt 0.02 the factor is 0.4, so a 90 degree turn has 54 left after one frame and 32.4 after
    // two. Turning comes first so that the step below uses the new forward.
    t.SetRotation(eng::Rotation::Slerp(t.rotation(), aimRot, kTurnRate * dt));
    if (isMoving) {
        t.SetPosition(t.position() + t.forward() * (kRunSpeed * dt));
        KeepOnField();
    }
    CamStickControl::AimPos = t.position();
}

// The field's walls stop the runner.
void Player_Gamer::KeepOnField() {
    // Also keeps std::clamp within its contract, which requires the lower bound not to exceed the
    // upper.
    if (fieldMin.x > fieldMax.x || fieldMin.y > fieldMax.y) return;
    eng::Vec3 p = transform().position();
    p.x = std::clamp(p.x, fieldMin.x, fieldMax.x);
    // The bounds are two-dimensional, so their y holds the world z.
    p.z = std::clamp(p.z, fieldMin.y, fieldMax.y);
    transform().SetPosition(p);
}

// The light.

void Player_Gamer::OnLightStateChanged(LightState state) {
    lightState = state;
    // A press that began before green does not count: the stick must be pressed again.
    press_.Clear();
    if (state == LightState::Green) {
        if (EasyJoystick* stick = joystick.get(); stick != nullptr && !isCompleted) {
            press_.Add(stick->onPointerDown.Subscribe(this, &Player_Gamer::OnPress));
        }
        return;
    }
    // Clearing press_ does not stop a run in progress; isMoving falls only on release, so a stick
    // still held here gets the player caught.
    if (!isCompleted && isMoving && !isDeath()) BecomeTarget();
}

void Player_Gamer::OnTimerEnd(Team team) {
    if (team == Team::Gamer && !isCompleted && !isDeath()) BecomeTarget();
}

// Caught: the guards turn their rifles on the player (onAgentAim) and the level starts its shot.
void Player_Gamer::BecomeTarget() {
    isTarget = true;
    SetOutline(kTargetColor, kTargetOutlineWidth);
    EventManager::Fire_onAgentAim(this);
    EventManager::Fire_onAgentBecomeTarget(this);
}

// The finish line.

void Player_Gamer::OnTriggerEnter(eng::Collider& other) {
    if (isCompleted || isDeath() || !other.CompareTag(Tags::GreenLine)) return;
    OnFinishLine();
}

void Player_Gamer::OnFinishLine() {
    isCompleted = true;
    press_.Clear();
    // With press and release both ended, neither the Run nor the Stop fade can replace the dance.
    release_.End();
    EventManager::Fire_onLevelCompleted({true, false});
    if (eng::Animator* a = animator()) {
        a->SetFloat(AnimParameters::variation, static_cast<float>(eng::Random::Int(0, kDanceVariations)));
    }
    CrossFade(AnimParameters::Dance);
}

// Shot: the level is lost. A runner falls on the way it was going.
void Player_Gamer::OnDeath() {
    // isMoving can still be true after the finish, because the release is no longer heard there,
    // hence the second check.
    if (isMoving && !isCompleted) deathVelocity = transform().forward() * kRunSpeed;
    EventManager::Fire_onLevelCompleted({false, false});
}

}  // namespace vorn
