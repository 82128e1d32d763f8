/*
 * Derives the platform from development mode alone, so Current() and IsEditor() agree.
 */
#include "game/core/RunningPlatform.h"

#include "game/core/DevMode.h"

namespace vorn {

Platform RunningPlatform::Current() { return DevMode::Enabled() ? Platform::LinuxEditor : Platform::LinuxPlayer; }

bool RunningPlatform::IsEditor() { return DevMode::Enabled(); }

}  // namespace vorn
