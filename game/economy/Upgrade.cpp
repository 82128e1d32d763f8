/*
 * Sells weapon upgrades and applies their effect to values kept in the preference store. Buy takes
 * the coins, raises Bought and hands over to DoUpgrade, which is also the entry for an unpaid
 * level. DoUpgrade raises the magazine or reload value, announces the selection and stores the new
 * level last. Listeners of both events therefore still read the old level.
 */
#include "game/economy/Upgrade.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"
#include "game/economy/ICoinWallet.h"

namespace vorn {

void Upgrade::Read(const eng::AssetReader& r) {
    r.Get("baseCost", baseCost);
    kUpgradeTypeNames.Read(r, "upgradeType", upgradeType, true);
    r.Get("header", header);
    r.Optional("description", description);
    r.Optional("valueFormat", valueFormat, "{0}");
    r.Get("effectValue", effectValue);
    r.Optional("icon", icon);
    if (header.empty()) r.Fail("header", "must not be empty: it names the stored level");
}

int Upgrade::Cost() const {
    const int level = Level();
    // With baseCost 100, level 1 gives 0, level 2 gives 300 and level 3 gives 400.
    return level < 2 ? 0 : baseCost * level + baseCost;
}

// An upgrade with nothing stored counts as level 1, which makes its first purchase free.
int Upgrade::Level() const { return eng::Prefs::GetInt(LevelKey(), 1); }

void Upgrade::SetLevel(int level) { eng::Prefs::SetInt(LevelKey(), level); }

float Upgrade::Ratio_ReloadSpeed() { return eng::Prefs::GetFloat(kReloadSpeedKey, kDefaultReloadSpeed); }

void Upgrade::SetRatio_ReloadSpeed(float ratio) { eng::Prefs::SetFloat(kReloadSpeedKey, ratio); }

int Upgrade::Count_MagazineCapacity() { return eng::Prefs::GetInt(kMagazineCapacityKey, kDefaultMagazineCapacity); }

void Upgrade::SetCount_MagazineCapacity(int count) { eng::Prefs::SetInt(kMagazineCapacityKey, count); }

bool Upgrade::Buy(ICoinWallet& wallet) {
    // Read once, before DoUpgrade raises the level and with it the price.
    const int cost = Cost();
    if (wallet.CoinCount() < cost) return false;
    wallet.SetDeltaCoin(-cost);
    Bought.Invoke(this, cost);
    DoUpgrade();
    return true;
}

void Upgrade::DoUpgrade() {
    switch (upgradeType) {
        case UpgradeType::MagazineCapacity:
            // Whole shots only: a fractional effect is truncated, so 1.9 adds one shot.
            SetCount_MagazineCapacity(Count_MagazineCapacity() + static_cast<int>(effectValue));
            break;
        case UpgradeType::ReloadSpeed:
            // Levels add up rather than multiply: from 1.0, two levels of 0.25 give 1.5.
            SetRatio_ReloadSpeed(Ratio_ReloadSpeed() + effectValue);
            break;
        default:
            eng::Log::Error("wrong UpgradeType {}", kUpgradeTypeNames.Name(upgradeType));
            break;
    }
    EventManager::Fire_onUpgradeSelected(this);
    SetLevel(Level() + 1);
}

}  // namespace vorn
