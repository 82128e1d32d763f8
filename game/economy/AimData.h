#pragma once
// A sniper-scope reticle. It has no template; the scope draws its sprite tinted with aimColor.
// Assets live in "AimData/android" and "AimData/ios"; the id may be authored as its name or number.
#include "game/economy/ItemCatalogue.h"
#include "game/economy/ItemIds.h"
#include "game/economy/UnlockableData.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace vorn {

class AimData : public UnlockableData {
public:
    struct Consts {
        static constexpr const char* ActiveAimId = "ActiveAimId";
    };
    static constexpr const char* kIosFolder = "AimData/ios";
    static constexpr const char* kAndroidFolder = "AimData/android";
    using List = ItemCatalogue<AimData>::List;

    Aim_Id id = Aim_Id{};
    std::string aimName;
    std::string aimSprite;
    glm::vec4 aimColor{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA; the scope keeps its own alpha

    void Read(const eng::AssetReader& r);
    static const decltype(kAimIdNames)& IdNames() { return kAimIdNames; }

    const std::string& AimName() const { return aimName; }
    const std::string& AimSprite() const { return aimSprite; }
    const glm::vec4& AimColor() const { return aimColor; }

    int GetId() const override { return static_cast<int>(id); }
    std::string GetIdString() const override { return kAimIdNames.Name(id); }
    const std::string& GetName() const override { return aimName; }
    const std::string& GetSprite() const override { return aimSprite; }
    const std::string& GetPrefab() const override;
    bool IsUnlocked() const override { return StoredUnlocked(); }
    void SetChoosed() override { StoreActive(Consts::ActiveAimId); }
    void Unlock() override;

    static const List& GetAllAims();
    static int GetActiveAimId();
    // The item with the active id, or null (logged) when the catalogue has none, e.g. no default item.
    static AimData* GetActiveAim();
    static List GetUpgradableAims();

private:
    static eng::Static<List> allAims;
};

}  // namespace vorn
