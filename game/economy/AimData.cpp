/*
 * Fills an aim from its asset and hands the aim list, platform folders and active-id key to the
 * shared ItemCatalogue, so each lookup first loads the list if it is still empty.
 */
#include "game/economy/AimData.h"

#include "game/core/EventManager.h"

namespace vorn {

eng::Static<AimData::List> AimData::allAims;

void AimData::Read(const eng::AssetReader& r) {
    ReadBase(r);
    IdNames().Read(r, "id", id);
    r.Get("aimName", aimName);
    r.Get("aimSprite", aimSprite);
    r.Optional("aimColor", aimColor);
}

const std::string& AimData::GetPrefab() const {
    static const std::string none;
    return none;
}

void AimData::Unlock() {
    // Stored before the event goes out, so a listener that asks IsUnlocked already gets true.
    UnlockableData::Unlock();
    EventManager::Fire_onAimUnlocked(this);
}

const AimData::List& AimData::GetAllAims() { return ItemCatalogue<AimData>::All(allAims, kIosFolder, kAndroidFolder); }

int AimData::GetActiveAimId() { return ItemCatalogue<AimData>::ActiveId(GetAllAims(), Consts::ActiveAimId); }

AimData* AimData::GetActiveAim() {
    return ItemCatalogue<AimData>::Active(GetAllAims(), GetActiveAimId(), "GetActiveAimPrefab null");
}

AimData::List AimData::GetUpgradableAims() { return ItemCatalogue<AimData>::Upgradable(GetAllAims()); }

}  // namespace vorn
