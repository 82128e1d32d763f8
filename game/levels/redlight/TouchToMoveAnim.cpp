/*
 * Shows and hides its own object with the light until a joystick press, which is listened for from
 * Awake on, so one before the first light counts too.
 */
#include "game/levels/redlight/TouchToMoveAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/EventManager.h"

namespace vorn {

void TouchToMoveAnim::Awake() {
    if (!joystick) joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    if (EasyJoystick* stick = joystick.get()) {
        listening_.Add(stick->onPointerDown.Subscribe(this, &TouchToMoveAnim::OnPress));
    }
    listening_.Add(EventManager::onLightStateChanged.Subscribe(this, &TouchToMoveAnim::OnLightStateChanged));
    gameObject().SetActive(false);
}

void TouchToMoveAnim::OnLightStateChanged(LightState lightState) {
    gameObject().SetActive(lightState == LightState::Green);
}

void TouchToMoveAnim::OnPress(eng::Vec2) {
    indicateDone = true;
    // Drops the light subscription as well; otherwise the next green would bring the hint back.
    listening_.Clear();
    gameObject().SetActive(false);
}

}  // namespace vorn
