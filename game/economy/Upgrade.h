#pragma once
// A permanent weapon upgrade bought with coins. Its level and the two global values it raises live in the
// preference store; the globals are stored as results (each granted level adds effectValue at that moment)
// so the soldier reads them without knowing the upgrades. Assets live in "Upgrades".
#include "engine/resources/AssetReader.h"
#include "game/core/BusEvent.h"
#include "game/economy/EnumNames.h"

#include <string>

namespace vorn {

class ICoinWallet;

enum class UpgradeType : int { MagazineCapacity = 0, ReloadSpeed = 1 };

inline constexpr EnumNames<UpgradeType, 2> kUpgradeTypeNames{{"MagazineCapacity", "ReloadSpeed"}};

class Upgrade {
public:
    static constexpr const char* kLevelKeyPrefix = "UpgradeLevel_";
    static constexpr const char* kMagazineCapacityKey = "Count_MagazineCapacity";
    static constexpr const char* kReloadSpeedKey = "Ratio_ReloadSpeed";
    static constexpr int kDefaultMagazineCapacity = 3;
    static constexpr float kDefaultReloadSpeed = 1.0f;

    std::string name;  // the asset's name

    int baseCost = 0;
    UpgradeType upgradeType = UpgradeType::MagazineCapacity;
    // Also part of the stored level key and of the advert identifier: unique per upgrade.
    std::string header;
    std::string description;
    std::string valueFormat = "{0}";  // one placeholder for the current value
    float effectValue = 0;            // what one level adds
    std::string icon;                 // sprite name

    // Raised on a coin purchase only, with the coins paid. Survives scene loads (analytics listens for the run).
    static inline PrivateEvent<Upgrade*, int> Bought;

    // The type may be authored by name or number; a number outside UpgradeType loads, and levels up with no effect.
    void Read(const eng::AssetReader& r);

    // The first level bought (1 to 2) is free; after that level L to L+1 costs baseCost * (L + 1).
    int Cost() const;
    UpgradeType GetUpgradeType() const { return upgradeType; }
    const std::string& GetHeader() const { return header; }
    const std::string& Description() const { return description; }
    const std::string& ValueFormat() const { return valueFormat; }
    const std::string& GetIcon() const { return icon; }

    std::string LevelKey() const { return kLevelKeyPrefix + header; }
    int Level() const;
    void SetLevel(int level);

    static float Ratio_ReloadSpeed();
    static void SetRatio_ReloadSpeed(float ratio);
    static int Count_MagazineCapacity();
    static void SetCount_MagazineCapacity(int count);

    // Pays Cost from the wallet and grants a level; false (and nothing changes) when the balance is short.
    bool Buy(ICoinWallet& wallet);
    // Grants one level without payment (the advert reward, and the second half of Buy).
    void DoUpgrade();
};

}  // namespace vorn
