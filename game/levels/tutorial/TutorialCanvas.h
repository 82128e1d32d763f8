#pragma once
// Marks the tutorial's own canvas (the gesture hints) so other code can find it; it has no behaviour.
#include "engine/core/Component.h"

namespace vorn {

class TutorialCanvas : public eng::Component {};

}  // namespace vorn
