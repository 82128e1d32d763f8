#pragma once
// The menu panels. The value only travels inside the running game (onPanelOpen); it is never stored.

namespace vorn {

enum class PanelType : int {
    Settings,
    Skins,
    Weapons,
    Missions,
    DailyRewards,
};

}  // namespace vorn
