/*
 * Follows the light like a switch, but subscribes to the joystick only when the first light event
 * arrives, so earlier presses go unheard.
 */
#include "game/levels/redlight/TouchToMoveIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/EventManager.h"

namespace vorn {

void TouchToMoveIndicator::Awake() {
    if (!joystick) joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    listening_.Add(EventManager::onLightStateChanged.Subscribe(this, &TouchToMoveIndicator::OnLightStateChanged));
    gameObject().SetActive(false);
}

void TouchToMoveIndicator::OnLightStateChanged(LightState lightState) {
    gameObject().SetActive(lightState == LightState::Green);
    // The light changes many times; this keeps the press from being subscribed again at each
    // change.
    if (listensToPress_) return;
    listensToPress_ = true;
    if (EasyJoystick* stick = joystick.get()) {
        listening_.Add(stick->onPointerDown.Subscribe(this, &TouchToMoveIndicator::OnPress));
    }
}

void TouchToMoveIndicator::OnPress(eng::Vec2) {
    retired_ = true;
    // Ends the light subscription too, or the next green would show the object again.
    listening_.Clear();
    gameObject().SetActive(false);
}

}  // namespace vorn
