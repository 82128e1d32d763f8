#pragma once
// The player's weapon templates: one sniper rifle per weapon of the shop catalogues (each with its own colours,
// barrel, stock, scope and muzzle), the machine gun of the mass-kill level and its first-person holder, and
// the sniper's bullet flown in headshot bullet time.
// Model convention: metres, +Z along the barrel, origin at the grip (where the hand socket holds it).
#include <array>
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class WeaponPrefabs {
public:
    static constexpr std::array<std::string_view, 8> kSniperNames{
        "Weapon_Sniper", "Weapon_SniperBanana", "Weapon_BlueSting", "Weapon_DeepPurple",
        "Weapon_Ghost",  "Weapon_NewSchool",    "Weapon_OldSchool", "Weapon_RedVorn",
    };
    static constexpr std::string_view kMachineGunName = "Weapon_MachineGun";
    static constexpr std::string_view kFPSMachineGunName = "FPSWeapon_MachineGun";
    static constexpr std::string_view kSniperBulletName = "SniperBullet";
    // Child names every weapon shares.
    static constexpr std::string_view kBulletSpawnName = "bulletSpawn";
    static constexpr std::string_view kMuzzleFXName = "muzzleFX";

    static void Register();
    // Null for a name that is not one of kSniperNames.
    static eng::GameObject* BuildSniper(std::string_view name, eng::Transform* parent);
    static eng::GameObject* BuildMachineGun(eng::Transform* parent);
    // A first-person holder with the machine gun in it; meant to sit under the camera.
    static eng::GameObject* BuildFPSMachineGun(eng::Transform* parent);
    static eng::GameObject* BuildSniperBullet(eng::Transform* parent);
};

}  // namespace vorn
