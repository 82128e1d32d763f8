#pragma once
// The machine gun's crosshair: recoil marks that spread on every attack and fade in while aiming.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/scopes/Aim.h"
#include "game/core/AttackDef.h"

#include <vector>

namespace eng {
class RectTransform;
}

namespace vorn {

class Aim_FPS : public Aim {
public:
    // Authored: the parent of the recoil marks.
    eng::Ref<eng::Transform> recoilIndicatorsParent;

    bool aiming() const { return isAiming; }
    eng::Vec3 recoil() const { return recoilVector; }
    eng::Color color() const { return currentColor; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnAim(bool state);
    void OnAttack(AttackDef record);

    std::vector<eng::Ref<eng::Image>> recoilIndicatorImages;
    std::vector<eng::Ref<eng::RectTransform>> recoilIndicators;
    eng::Color currentColor{1.0f};
    eng::Color aimColor{1.0f};
    bool isAiming = false;
};

}  // namespace vorn
