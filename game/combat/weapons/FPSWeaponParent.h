#pragma once
// Raises and lowers a first-person weapon model with the aim and kicks it back on every shot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/core/AttackDef.h"

namespace eng {
class Transform;
}

namespace vorn {

class Weapon;

class FPSWeaponParent : public eng::Component {
public:
    bool aimState() const { return aimState_; }

protected:
    void Awake() override;

private:
    // Deactivation stops the routines; their flags must say so, or they would never start again.
    void OnDisable() override;
    void OnAim(bool state);
    void OnAttack(AttackDef record);
    eng::Routine RaiseRoutine();
    eng::Routine ShakeRoutine();

    eng::Vec3 defaultEuler{0.0f};
    eng::Vec3 baseLocalPos{0.0f};
    eng::Ref<eng::Transform> mT;
    eng::Ref<Weapon> weapon;
    bool aimState_ = false;
    eng::Quat lerpRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Quat aimRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Quat hideRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool isAiming = false;
    bool isRepulsing = false;
    eng::Vec3 repulseVector{0.0f};
    eng::Vec3 repulseVectorLerp{0.0f};
};

}  // namespace vorn
