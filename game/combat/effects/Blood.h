#pragma once
// A blood pool that appears after a random delay, spreads to a random size and darkens for a while, then stays.
// Each activation starts over from nothing.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace eng {
class MeshRenderer;
}

namespace vorn {

class Blood : public eng::Component {
public:
    static constexpr float kMaxDelay = 2.0f;
    static constexpr float kFinalAlpha = 0.94f;
    static constexpr float kAlphaRate = 0.2f;

    eng::Transform* mT = nullptr;
    eng::MeshRenderer* image = nullptr;

    // The current growth run's values.
    float timer = 0;
    eng::Color aimColor{0, 0, 0, 0};
    eng::Color curColor{0, 0, 0, 0};
    float lerpMag = 0;
    eng::Vec3 aimScale{0.0f};

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine Grow();
    void GrowStep(float dt);
};

}  // namespace vorn
