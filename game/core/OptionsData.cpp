/*
 * Stores each option as text and compares it exactly on reading, so a lower-case "true" counts as
 * off.
 */
#include "game/core/OptionsData.h"

#include "engine/prefs/Prefs.h"

namespace vorn {

bool OptionsData::GetSavedData(ToggleType toggleType) {
    return eng::Prefs::GetString(ToggleTypeName(toggleType), kOn) == kOn;
}

void OptionsData::SetSavedData(ToggleType toggleType, bool state) {
    eng::Prefs::SetString(ToggleTypeName(toggleType), state ? kOn : kOff);
}

}  // namespace vorn
