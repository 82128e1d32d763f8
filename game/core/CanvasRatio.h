#pragma once
// Converts screen pixels to the 1080 x 1920 reference layout: a pixel distance times ratioX / ratioY is the same
// distance on every screen. The ratios are 1 until a CanvasRatio has measured, and keep the last measure for the
// rest of the run.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"

namespace vorn {

class CanvasRatio : public eng::Component {
public:
    eng::Vec2 canvasReferenceResolution{1080.0f, 1920.0f};

    static inline eng::Static<float> ratioX{1.0f};
    static inline eng::Static<float> ratioY{1.0f};

protected:
    void Start() override;

private:
    // The screen has its final size only once the first frame is over.
    eng::Routine Measure();
};

}  // namespace vorn
