/*
 * Switches two optional text objects from the doll's events; the red one is raised by the warning
 * and stays up through red.
 */
#include "game/levels/redlight/LightStateText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

namespace vorn {
namespace {

void SetShown(const eng::Ref<eng::Text>& text, bool shown) {
    if (eng::Text* t = text.get()) t->gameObject().SetActive(shown);
}

}  // namespace

void LightStateText::Awake() {
    SetShown(greenText, false);
    SetShown(redText, false);
    // Both texts are already hidden by now, so without the subscriptions they stay that way.
    if (!GameSettings::UseIOSVariants()) return;
    Keep(EventManager::onRedLightPrepare.Subscribe(this, &LightStateText::OnRedLightPrepare));
    Keep(EventManager::onLightStateChanged.Subscribe(this, &LightStateText::OnLightStateChanged));
}

void LightStateText::OnRedLightPrepare() { SetShown(redText, true); }

void LightStateText::OnLightStateChanged(LightState lightState) {
    const bool green = lightState == LightState::Green;
    SetShown(greenText, green);
    // Only green takes the red text down; the change to red must leave it showing.
    if (green) SetShown(redText, false);
}

}  // namespace vorn
