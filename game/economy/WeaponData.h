#pragma once
// A sniper rifle the soldier carries; its template carries the Weapon.
// Assets live in "WeaponData/android" and "WeaponData/ios"; the id may be authored as its name or number.
#include "game/economy/ItemCatalogue.h"
#include "game/economy/ItemIds.h"
#include "game/economy/UnlockableData.h"

#include <memory>
#include <string>
#include <vector>

namespace vorn {

class WeaponData : public UnlockableData {
public:
    struct Consts {
        static constexpr const char* ActiveWeaponId = "ActiveWeaponId";
    };
    static constexpr const char* kIosFolder = "WeaponData/ios";
    static constexpr const char* kAndroidFolder = "WeaponData/android";
    using List = ItemCatalogue<WeaponData>::List;

    Weapon_ID id = Weapon_ID{};
    std::string weaponName;
    std::string weaponSprite;
    std::string weaponPrefab;

    void Read(const eng::AssetReader& r);
    static const decltype(kWeaponIDNames)& IdNames() { return kWeaponIDNames; }

    const std::string& WeaponName() const { return weaponName; }
    const std::string& WeaponSprite() const { return weaponSprite; }
    const std::string& WeaponPrefab() const { return weaponPrefab; }

    int GetId() const override { return static_cast<int>(id); }
    std::string GetIdString() const override { return kWeaponIDNames.Name(id); }
    const std::string& GetName() const override { return weaponName; }
    const std::string& GetSprite() const override { return weaponSprite; }
    const std::string& GetPrefab() const override;
    bool IsUnlocked() const override { return StoredUnlocked(); }
    void SetChoosed() override { StoreActive(Consts::ActiveWeaponId); }

    static const List& GetAllWeapons();
    static int GetActiveWeaponId();
    // The item with the active id, or null (logged) when the catalogue has none, e.g. no default item.
    static WeaponData* GetActiveWeapon();
    static List GetUpgradableWeapons();

private:
    static eng::Static<List> allWeapons;
};

}  // namespace vorn
