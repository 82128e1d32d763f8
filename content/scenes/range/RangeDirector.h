#pragma once
// Runs the range: play starts at once with a target always active, the fallen are replaced after a few
// seconds, the guard keeps its laser on a living contestant, and M swaps the soldier's weapon (only here).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class GameObject;
}

namespace vorn {

class Gamer;
class VornSoldier;

class RangeDirector final : public eng::Component {
public:
    static constexpr float kSniperFovRatio = 0.2f;
    static constexpr const char* kMachineGun = "Weapon_MachineGun";
    static constexpr const char* kFirstPersonGun = "FPSWeapon_MachineGun";

    struct Slot {
        eng::Vec3 position{0.0f};
        eng::Vec3 walkTo{0.0f};
        bool walks = false;
        eng::Ref<Gamer> gamer;
        float deadFor = 0;
    };

    // The scene builder hands these over before the scene begins.
    void AddSlot(const eng::Vec3& position, bool walks, const eng::Vec3& walkTo = eng::Vec3(0.0f));
    eng::Ref<VornSoldier> guard;
    eng::Ref<eng::GameObject> sniperOverlay;
    eng::Ref<eng::GameObject> fpsCrosshair;

    const std::vector<Slot>& slots() const { return slots_; }
    bool machineGun() const { return machineGun_; }
    void SwitchWeapon();

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine BeginPlay();
    void Spawn(Slot& slot);
    void KeepGuardAiming();
    void ApplyCamera() const;
    void HoldFirstPersonGun();

    std::vector<Slot> slots_;
    bool machineGun_ = false;
    eng::Ref<eng::GameObject> firstPersonGun_;
};

}  // namespace vorn
