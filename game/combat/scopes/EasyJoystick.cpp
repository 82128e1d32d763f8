#include "game/combat/scopes/EasyJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace vorn {
namespace {

constexpr float kBaseFollowRate = 5;    // per second, the share of the way the drifting base closes
constexpr float kBaseFollowSpeed = 10;  // pixels per second on top, so it arrives at last

void Place(eng::RectTransform* rect, eng::Vec2 screen) {
    if (rect != nullptr) rect->transform().SetPosition(eng::Vec3(screen, 0.0f));
}

void SetShown(eng::RectTransform* rect, bool shown) {
    if (rect != nullptr) rect->gameObject().SetActive(shown);
}

}  // namespace

void EasyJoystick::Awake() {
    SetShown(joystickRect.get(), false);
    SetShown(ballRect.get(), false);
}

// The radius is the knob's travel inside the base, in screen pixels.
void EasyJoystick::Start() {
    if (const auto* scaler = GetComponentInParent<eng::CanvasScaler>(true)) {
        ratioX = static_cast<float>(eng::Screen::width()) / scaler->referenceResolution.x;
        ratioY = static_cast<float>(eng::Screen::height()) / scaler->referenceResolution.y;
    }
    const eng::Vec2 base = joystickRect ? joystickRect->size() : eng::Vec2(0.0f);
    const eng::Vec2 knob = ballRect ? ballRect->size() : eng::Vec2(0.0f);
    maxDeltaMag_ = 0.5f * glm::length(eng::Vec2((base.x - knob.x) * ratioX, (base.y - knob.y) * ratioY));
}

// The base shows under the thumb at once, before the finger has moved far enough to drag.
void EasyJoystick::OnPointerDown(const eng::PointerEventData& e) {
    if (!getInput) return;
    pressed_ = true;
    pressPos_ = e.position;
    if (showJoystick && !isDragging_) ShowAt(e.position, e.position);
    onPointerDown.Invoke(e.position);
}

void EasyJoystick::OnPointerUp(const eng::PointerEventData& e) {
    if (!getInput) return;
    pressed_ = false;
    if (showJoystick && !isDragging_) Hide();
    onPointerUp.Invoke(e.position);
}

// A press that turned into a drag is not a click.
void EasyJoystick::OnPointerClick(const eng::PointerEventData& e) {
    if (getInput && !isDragging_) onPointerClick.Invoke(e.position);
}

// A drag grows out of the press: its centre is where the thumb went down (the drag itself begins only once the
// finger has moved a little), and the knob is already with the finger.
void EasyJoystick::OnBeginDrag(const eng::PointerEventData& e) {
    if (!getInput) return;
    isDragging_ = true;
    StopRoutine(dragCR);
    dragCR = StartRoutine(DragRoutine());
    cachedPos = pressed_ ? pressPos_ : e.position;
    if (showJoystick) ShowAt(cachedPos, cachedPos);
    FollowPointer(e.position);
    onBeginDrag.Invoke();
}

void EasyJoystick::OnDrag(const eng::PointerEventData& e) {
    if (getInput) FollowPointer(e.position);
}

void EasyJoystick::FollowPointer(eng::Vec2 pointer) {
    lastEventPos = pointer;
    deltaPos_ = pointer - cachedPos;
    if (!lerpJoystick && limitMaxDelta) {
        if (glm::length(deltaPos_) > maxDeltaMag_) deltaPos_ = glm::normalize(deltaPos_) * maxDeltaMag_;
        lastDelta = deltaPos_;
        if (showJoystick) Place(ballRect.get(), cachedPos + deltaPos_);
    } else if (showJoystick) {
        Place(ballRect.get(), pointer);
    }
}

void EasyJoystick::OnEndDrag(const eng::PointerEventData& /*e*/) {
    if (!getInput) return;
    isDragging_ = false;
    StopRoutine(dragCR);
    dragCR = {};
    if (showJoystick) Hide();
    onDragEnd.Invoke();
}

void EasyJoystick::ShowAt(eng::Vec2 base, eng::Vec2 knob) {
    Place(joystickRect.get(), base);
    Place(ballRect.get(), knob);
    SetShown(joystickRect.get(), true);
    SetShown(ballRect.get(), true);
}

void EasyJoystick::Hide() {
    SetShown(joystickRect.get(), false);
    SetShown(ballRect.get(), false);
}

eng::Vec2 EasyJoystick::Deflection() const {
    if (maxDeltaMag_ <= 0) return eng::Vec2(0.0f);
    const eng::Vec2 stick = deltaPos_ / maxDeltaMag_;
    if (deadZone <= 0) return stick;
    const float length = glm::length(stick);
    if (length <= deadZone || deadZone >= 1) return eng::Vec2(0.0f);
    return stick * ((length - deadZone) / (1 - deadZone) / length);
}

// Reports from the frame after the drag began, when the first drag position is in.
eng::Routine EasyJoystick::DragRoutine() {
    while (true) {
        co_await eng::NextFrame();
        if (!isDragging_ || !getInput) break;
        onDeltaJoystick.Invoke(Deflection());
        if (lerpJoystick) FollowKnob(eng::Time::deltaTime());
    }
    dragCR = {};
}

// The base drifts after the knob: a share of the way, then a few pixels more.
void EasyJoystick::FollowKnob(float dt) {
    const eng::Vec2 knob = ballRect ? eng::Vec2(ballRect->transform().position()) : lastEventPos;
    cachedPos = eng::Vector::Lerp(cachedPos, knob, eng::Mathf::Clamp01(dt * kBaseFollowRate));
    cachedPos = eng::Vector::MoveTowards(cachedPos, knob, dt * kBaseFollowSpeed);
    if (showJoystick) Place(joystickRect.get(), cachedPos);
}

}  // namespace vorn
