#pragma once
// The stored player options. Each is the text "True" or "False" under the option's name; an absent key reads as
// "True" (both options are on after a fresh install) and any other text reads as off.
#include "game/core/ToggleType.h"

namespace vorn {

class OptionsData {
public:
    static constexpr const char* kOn = "True";
    static constexpr const char* kOff = "False";

    static bool GetSavedData(ToggleType toggleType);
    // What the menu's option toggle stores; it fires onToggle itself.
    static void SetSavedData(ToggleType toggleType, bool state);
};

}  // namespace vorn
