/*
 * Fills a skin from its asset and answers the catalogue queries through ItemCatalogue, from one
 * list held by the class.
 */
#include "game/economy/SkinData.h"

namespace vorn {

eng::Static<SkinData::List> SkinData::allSkins;

void SkinData::Read(const eng::AssetReader& r) {
    ReadBase(r);
    IdNames().Read(r, "skinID", skinID);
    r.Get("skinName", skinName);
    r.Get("skinSprite", skinSprite);
    r.Get("skinPrefab", skinPrefab);
}

const std::string& SkinData::GetPrefab() const { return skinPrefab; }

const SkinData::List& SkinData::GetAllSkins() {
    return ItemCatalogue<SkinData>::All(allSkins, kIosFolder, kAndroidFolder);
}

// With "Joker" stored this gives 2 if the list holds that skin, else 0; with nothing stored it
// gives 0.
int SkinData::GetActiveSkinID() { return ItemCatalogue<SkinData>::ActiveId(GetAllSkins(), Consts::ActiveSkinID); }

SkinData* SkinData::GetActiveSkin() {
    return ItemCatalogue<SkinData>::Active(GetAllSkins(), GetActiveSkinID(), "GetActiveSkinPrefab null");
}

SkinData::List SkinData::GetUpgradableSkins() { return ItemCatalogue<SkinData>::Upgradable(GetAllSkins()); }

}  // namespace vorn
