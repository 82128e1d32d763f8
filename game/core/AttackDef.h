#pragma once
// One attack: passed by reference to IDamagable::GetDamage and by value in onAttack. Producers fill only
// aimInfo and isBulletTime; the other fields stay none/zero.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/AimInfo.h"
#include "game/core/IDamagable.h"

#include <cstdint>

namespace vorn {

struct AttackDef {
    eng::Ref<IDamagable> attacker;
    AimInfo aimInfo;
    int32_t damage = 0;
    bool isCritical = false;
    // The rigid body component of the ragdoll part to push.
    eng::Ref<eng::Component> ragDollRB;
    int32_t force = 0;
    // The shot is a headshot shown in bullet time.
    bool isBulletTime = false;
};

}  // namespace vorn
