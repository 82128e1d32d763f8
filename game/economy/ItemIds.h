#pragma once
// The identifiers of the three kinds of unlockable items. Value 0 of each is the kind's default item: always
// unlocked and active until something else is chosen. No name occurs in two enumerations, so the per-item
// preference keys of the kinds never collide.
#include "game/economy/EnumNames.h"

namespace vorn {

enum class SkinID : int {
    VornSoldier = 0,
    FrontMan = 1,
    Joker = 2,
    DarthVader = 3,
    Inquisitor = 4,
    Mercenary = 5,
    Boss = 6,
    Teacher = 7,
    Lola = 8,
    Skelly = 9,
};

enum class Weapon_ID : int {
    Sniper = 0,
    SniperBanana = 1,
    BlueSting = 2,
    DeepPurple = 3,
    Ghost = 4,
    NewSchool = 5,
    OldSchool = 6,
    RedVorn = 7,
};

enum class Aim_Id : int {
    Target = 0,
    Bat = 1,
    Nimitz = 2,
    Pool = 3,
    Quad = 4,
    Radar = 5,
    Vorn = 6,
    Triad = 7,
};

inline constexpr SkinID DefaultSkin = SkinID::VornSoldier;
inline constexpr Weapon_ID DefaultWeapon = Weapon_ID::Sniper;
inline constexpr Aim_Id DefaultAim = Aim_Id::Target;

inline constexpr EnumNames<SkinID, 10> kSkinIDNames{
    {"VornSoldier", "FrontMan", "Joker", "DarthVader", "Inquisitor", "Mercenary", "Boss", "Teacher", "Lola", "Skelly"}};
inline constexpr EnumNames<Weapon_ID, 8> kWeaponIDNames{
    {"Sniper", "SniperBanana", "BlueSting", "DeepPurple", "Ghost", "NewSchool", "OldSchool", "RedVorn"}};
inline constexpr EnumNames<Aim_Id, 8> kAimIdNames{
    {"Target", "Bat", "Nimitz", "Pool", "Quad", "Radar", "Vorn", "Triad"}};

}  // namespace vorn
