/*
 * Fills a weapon from its asset and ties the shared catalogue code to the weapon list, its folders
 * and its preference key.
 */
#include "game/economy/WeaponData.h"

namespace vorn {

eng::Static<WeaponData::List> WeaponData::allWeapons;

void WeaponData::Read(const eng::AssetReader& r) {
    ReadBase(r);
    IdNames().Read(r, "id", id);
    r.Get("weaponName", weaponName);
    r.Get("weaponSprite", weaponSprite);
    r.Get("weaponPrefab", weaponPrefab);
}

const std::string& WeaponData::GetPrefab() const { return weaponPrefab; }

const WeaponData::List& WeaponData::GetAllWeapons() {
    return ItemCatalogue<WeaponData>::All(allWeapons, kIosFolder, kAndroidFolder);
}

int WeaponData::GetActiveWeaponId() {
    return ItemCatalogue<WeaponData>::ActiveId(GetAllWeapons(), Consts::ActiveWeaponId);
}

WeaponData* WeaponData::GetActiveWeapon() {
    // The pointer is borrowed from the list, which keeps ownership.
    return ItemCatalogue<WeaponData>::Active(GetAllWeapons(), GetActiveWeaponId(), "GetActiveWeaponPrefab null");
}

// Keeps list order within each group: if A is full while B and C are still progressing, the result
// is B, C, A.
WeaponData::List WeaponData::GetUpgradableWeapons() { return ItemCatalogue<WeaponData>::Upgradable(GetAllWeapons()); }

}  // namespace vorn
