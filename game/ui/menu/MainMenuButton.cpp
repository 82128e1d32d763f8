/*
 * Turns a click into a panel-open event carrying this button's panel type, and replays an
 * animation at random intervals while the object is active.
 */
#include "game/ui/menu/MainMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

namespace vorn {

void MainMenuButton::Start() {
    if (!anim) anim = GetComponent<eng::UIAnimation>();
    if (auto* button = GetComponent<eng::Button>()) Keep(button->onClick.Subscribe(this, &MainMenuButton::OnClick));
}

void MainMenuButton::OnEnable() { StartRoutine(Bubble()); }

void MainMenuButton::OnClick() { EventManager::Fire_onPanelOpen(panelType); }

// Hiding the button ends the routine; showing it again starts a new one.
eng::Routine MainMenuButton::Bubble() {
    while (gameObject().activeInHierarchy()) {
        // A new delay between one and two seconds is drawn each round, so buttons shown together
        // do not pulse in step.
        co_await eng::Seconds(eng::Random::Float(kBubbleMinSeconds, kBubbleMaxSeconds));
        if (eng::UIAnimation* a = anim.get()) a->Play();
    }
}

}  // namespace vorn
