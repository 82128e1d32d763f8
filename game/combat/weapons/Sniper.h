#pragma once
// Marks a sniper rifle model; it has no behaviour.
#include "engine/core/Component.h"

namespace vorn {

class Sniper : public eng::Component {};

}  // namespace vorn
