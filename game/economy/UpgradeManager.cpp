/*
 * Loads the upgrades on first request and returns the same list afterwards.
 */
#include "game/economy/UpgradeManager.h"

#include "engine/resources/Resources.h"

namespace vorn {

const UpgradeManager::List& UpgradeManager::GetUpgrades() {
    std::optional<List>& cache = upgrades;
    if (!cache) {
        List loaded;
        for (Upgrade& upgrade : eng::Resources::LoadAll<Upgrade>(kFolder))
            loaded.push_back(std::make_shared<Upgrade>(std::move(upgrade)));
        // Filled only when the list is complete, so a load that throws leaves it unset.
        cache = std::move(loaded);
    }
    return *cache;
}

}  // namespace vorn
