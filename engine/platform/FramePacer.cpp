/*
 * Hands out slots one period apart: at 50 fps, starts of 0 and 0.021 give 0.02 and 0.04.
 */
#include "engine/platform/FramePacer.h"

namespace eng {

double FramePacer::NextStart(double frameStart) {
    if (slot_ < 0 || frameStart - slot_ > kMaxLateFrames * period_) slot_ = frameStart;
    slot_ += period_;
    return slot_;
}

}  // namespace eng
