#pragma once
// Clips the graphics below it to its own screen rectangle, for drawing and for
// pointer hits (scroll views).
#include "engine/core/Component.h"

namespace eng {

class RectMask final : public Component {};

}  // namespace eng
