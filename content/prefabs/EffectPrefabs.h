#pragma once
// The combat effect templates: the blood spray and the bullet impact left where attacks land (both one-shot
// particle effects that switch themselves off once their particles are gone, so the effects manager can play the
// same copy again), the blood splat (which destroys itself when done), and the blood pool that spreads under a
// body.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class EffectPrefabs {
public:
    static constexpr std::string_view kBloodImpactName = "FX_BloodImpact";
    static constexpr std::string_view kBulletImpactName = "FX_BulletImpact";
    static constexpr std::string_view kBloodSplatName = "FX_BloodSplat";
    static constexpr std::string_view kBloodPoolName = "FX_BloodPool";
    static constexpr std::string_view kFXManagerName = "FXManager";
    static constexpr float kPoolRadius = 0.25f;

    static void Register();
    static eng::GameObject* BuildBloodImpact(eng::Transform* parent);
    static eng::GameObject* BuildBulletImpact(eng::Transform* parent);
    static eng::GameObject* BuildBloodSplat(eng::Transform* parent);
    static eng::GameObject* BuildBloodPool(eng::Transform* parent);
    // A manager wired to the templates above, for a level scene.
    static eng::GameObject* BuildFXManager(eng::Transform* parent);
};

}  // namespace vorn
