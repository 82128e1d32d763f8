/*
 * Keeps a running total of death events, writes it to a label as a score and restarts an animation
 * for each one.
 */
#include "game/ui/hud/KillCounter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

#include <string>

namespace vorn {

void KillCounter::Awake() {
    if (!killCounterText) killCounterText = GetComponent<eng::Text>();
    if (!mAnim) mAnim = GetComponent<eng::UIAnimation>();
    ShowScore();
    Keep(EventManager::onGamerDeath.Subscribe(this, &KillCounter::OnGamerDeath));
    Keep(EventManager::onKillCounterActivate.Subscribe(this, &KillCounter::OnKillCounterActivate));
    // Hidden only after subscribing: the activation event has to reach this object while it is
    // inactive, or nothing would show it again.
    gameObject().SetActive(false);
}

void KillCounter::ShowScore() {
    if (eng::Text* text = killCounterText.get()) text->text = "Score: " + std::to_string(counter);
}

void KillCounter::OnGamerDeath(Gamer*) {
    ++counter;
    ShowScore();
    if (eng::UIAnimation* anim = mAnim.get()) {
        // Stopping first makes a death that arrives while the clip is still running start it
        // afresh.
        anim->Stop();
        anim->Play();
    }
}

void KillCounter::OnKillCounterActivate() { gameObject().SetActive(true); }

}  // namespace vorn
