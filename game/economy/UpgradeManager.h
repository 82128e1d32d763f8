#pragma once
// Holds the upgrade catalogue for the run. A component so that a menu scene can carry it; the catalogue
// itself is class-level and loaded on first use.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "game/economy/Upgrade.h"

#include <memory>
#include <optional>
#include <vector>

namespace vorn {

class UpgradeManager : public eng::Component {
public:
    static constexpr const char* kFolder = "Upgrades";
    using List = std::vector<std::shared_ptr<Upgrade>>;

    // Every asset of "Upgrades" in the loader's order, loaded once per run: an empty folder stays empty.
    static const List& GetUpgrades();

private:
    static inline eng::Static<std::optional<List>> upgrades;
};

}  // namespace vorn
