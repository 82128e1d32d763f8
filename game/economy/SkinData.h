#pragma once
// A character skin: the playable soldier's model, chosen in the shop.
// Assets live in "SkinData/android" and "SkinData/ios"; the id may be authored as its name or number.
#include "game/economy/ItemCatalogue.h"
#include "game/economy/ItemIds.h"
#include "game/economy/UnlockableData.h"

#include <memory>
#include <string>
#include <vector>

namespace vorn {

class SkinData : public UnlockableData {
public:
    struct Consts {
        static constexpr const char* ActiveSkinID = "ActiveSkinID";
    };
    static constexpr const char* kIosFolder = "SkinData/ios";
    static constexpr const char* kAndroidFolder = "SkinData/android";
    using List = ItemCatalogue<SkinData>::List;

    SkinID skinID = SkinID{};
    std::string skinName;
    std::string skinSprite;
    std::string skinPrefab;

    void Read(const eng::AssetReader& r);
    static const decltype(kSkinIDNames)& IdNames() { return kSkinIDNames; }

    SkinID Skin_ID() const { return skinID; }
    const std::string& SkinName() const { return skinName; }
    const std::string& SkinSprite() const { return skinSprite; }
    const std::string& SkinPrefab() const { return skinPrefab; }

    int GetId() const override { return static_cast<int>(skinID); }
    std::string GetIdString() const override { return kSkinIDNames.Name(skinID); }
    const std::string& GetName() const override { return skinName; }
    const std::string& GetSprite() const override { return skinSprite; }
    const std::string& GetPrefab() const override;
    bool IsUnlocked() const override { return StoredUnlocked(); }
    void SetChoosed() override { StoreActive(Consts::ActiveSkinID); }

    static const List& GetAllSkins();
    static int GetActiveSkinID();
    // The item with the active id, or null (logged) when the catalogue has none, e.g. no default item.
    static SkinData* GetActiveSkin();
    static List GetUpgradableSkins();

private:
    static eng::Static<List> allSkins;
};

}  // namespace vorn
