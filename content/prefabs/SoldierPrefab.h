#pragma once
// The player's soldier and the skin models it wears.
//
// "Skin_<SkinID name>" and "Skin_<SkinID name>_ios" (the catalogues' skinPrefab names): the skin's figure with
// its animator and ragdoll (head "Head", every other bone "DamageCollider"), a SkinObj whose weapon socket is a
// grip in the right hand turned so that a weapon's +Z barrel points straight ahead while the aiming pose is
// held, and the reload hook. The iOS variant wears the same figure in another suit colour. The skin's bones lie
// on the "IgnoreRaycast" layer: the crosshair's ray starts at the soldier's own shoulder and must pass its body.
//
// "Player_Soldier": the soldier object (tag "Player") with its voice and the Player_Soldier settings; it has no
// model of its own: waking spawns the active skin and puts the active weapon in its hand.
#include "game/economy/ItemIds.h"

#include <string>
#include <string_view>

namespace eng {
class AnimationCurve;
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class SoldierPrefab {
public:
    static constexpr std::string_view kName = "Player_Soldier";
    static constexpr std::string_view kSkinPrefix = "Skin_";
    static constexpr std::string_view kIosSuffix = "_ios";
    static constexpr std::string_view kGripName = "WeaponGrip";
    static constexpr int kPlayerId = 456;
    static constexpr float kBulletTimeDuration = 3;  // seconds of game time the headshot bullet flies
    static constexpr int kBulletTimeMaxCount = 1;

    static void Register();
    static std::string SkinPrefabName(SkinID id, bool ios);
    static eng::GameObject* BuildSkin(eng::Transform* parent, SkinID id, bool ios);
    static eng::GameObject* BuildSoldier(eng::Transform* parent);
    // Slow motion by the bullet's travel: fast out of the muzzle, slowest mid-flight, speeding up to the hit.
    static eng::AnimationCurve BulletTimeSlowMotion();
};

}  // namespace vorn
