#pragma once
// The player's two options. Each is stored under its enumeration name (see OptionsData).

namespace vorn {

enum class ToggleType : int {
    BloodFX = 0,
    Music = 1,
};

// "BloodFX" or "Music": the option's name, which is also its preference key.
constexpr const char* ToggleTypeName(ToggleType type) { return type == ToggleType::BloodFX ? "BloodFX" : "Music"; }

}  // namespace vorn
