#pragma once
// The platforms a build can run on, as EnableOnPlatforms lists them. Here the game runs as a Linux desktop
// player; with --dev it counts as running inside the editor.

namespace vorn {

enum class Platform : int {
    LinuxPlayer,
    LinuxEditor,
    Android,
    IPhonePlayer,
};

}  // namespace vorn
