#pragma once
// Development mode (--dev): where the editor-only behaviour applies, such as the remote-configuration overrides
// held by GameManager. Off in every new world until the app switches it on.
#include "engine/core/Static.h"

namespace vorn {

class DevMode {
public:
    static bool Enabled() { return enabled_; }
    static void Set(bool enabled) { enabled_ = enabled; }

private:
    static inline eng::Static<bool> enabled_{false};
};

}  // namespace vorn
