#pragma once
// The platform the game runs on. This build never runs on an iPhone; the iOS variants are shown through
// GameSettings' test switch instead.
#include "game/core/Platform.h"

namespace vorn {

class RunningPlatform {
public:
    // LinuxEditor in development mode, LinuxPlayer otherwise.
    static Platform Current();
    static bool IsEditor();
    static bool IsIPhone() { return Current() == Platform::IPhonePlayer; }
};

}  // namespace vorn
