/*
 * Divides the reference layout by the screen size at the end of the frame.
 */
#include "game/core/CanvasRatio.h"

#include "engine/core/Screen.h"

namespace vorn {

void CanvasRatio::Start() { StartRoutine(Measure()); }

eng::Routine CanvasRatio::Measure() {
    co_await eng::EndOfFrame();
    // With the default reference, a screen 540 pixels wide gives 1080 / 540 = 2.
    ratioX = canvasReferenceResolution.x / static_cast<float>(eng::Screen::width());
    ratioY = canvasReferenceResolution.y / static_cast<float>(eng::Screen::height());
}

}  // namespace vorn
