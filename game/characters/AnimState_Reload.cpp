#include "game/characters/AnimState_Reload.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/Player_Soldier.h"

namespace vorn {

void AnimState_Reload::Awake() {
    eng::Animator* animator = GetComponentInParent<eng::Animator>(true);
    if (animator == nullptr) animator = GetComponentInChildren<eng::Animator>(true);
    if (animator == nullptr) return;
    animator_ = animator;
    // The soldier is looked up at each exit: a model in the shop preview has none and simply does nothing.
    exitId_ = animator->OnStateExit(kState, [](eng::Animator& a) {
        if (Player_Soldier* soldier = a.GetComponentInParent<Player_Soldier>(true)) soldier->ReloadDone();
    });
}

void AnimState_Reload::OnDestroy() {
    if (eng::Animator* animator = animator_.get()) animator->RemoveStateExit(exitId_);
    exitId_ = 0;
}

}  // namespace vorn
