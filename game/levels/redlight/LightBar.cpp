/*
 * Turns two doll events into display: a change of light shows the bar and plays its animation, and
 * the turn point goes straight into the image's fill.
 */
#include "game/levels/redlight/LightBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

namespace vorn {

void LightBar::Awake() {
    if (!anim) anim = GetComponent<eng::UIAnimation>();
    gameObject().SetActive(false);
    Keep(EventManager::onLightStateChanged.Subscribe(this, &LightBar::OnLightStateChanged));
    Keep(EventManager::onDollTurnPointChanged.Subscribe(this, &LightBar::OnDollTurnPointChanged));
}

void LightBar::OnLightStateChanged(LightState) {
    // Shown first, so that the animation starts on an active object.
    gameObject().SetActive(true);
    if (eng::UIAnimation* a = anim.get()) a->Play();
}

void LightBar::OnDollTurnPointChanged(float point) {
    if (eng::Image* bar = redBar.get()) bar->fillAmount = point;
}

}  // namespace vorn
