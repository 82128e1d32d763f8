#pragma once
// Marks the root of a glass bridge: the rows (GlassGroup) live under it. It has no behaviour of its own.
#include "engine/core/Component.h"

namespace vorn {

class GlassBridgeParent : public eng::Component {};

}  // namespace vorn
