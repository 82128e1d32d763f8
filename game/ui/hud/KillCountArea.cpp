/*
 * Writes each announced kill count into a label and plays an animation, then switches its own
 * object off when the level completes. Awake resolves both references before subscribing, so the
 * handlers only have to tolerate one that was not found.
 */
#include "game/ui/hud/KillCountArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

#include <string>

namespace vorn {

void KillCountArea::Awake() {
    if (!countTex) countTex = GetComponentInChildren<eng::Text>(true);
    if (!anim) anim = GetComponent<eng::UIAnimation>();
    Keep(EventManager::onTargetKillCountChange.Subscribe(this, &KillCountArea::OnTargetKillCountChange));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &KillCountArea::OnLevelCompleted));
}

void KillCountArea::OnTargetKillCountChange(int count) {
    if (eng::Text* text = countTex.get()) text->text = std::to_string(count);
    if (eng::UIAnimation* a = anim.get()) a->Play();
}

void KillCountArea::OnLevelCompleted(LevelCompleteInfo) { gameObject().SetActive(false); }

}  // namespace vorn
