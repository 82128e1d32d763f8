#pragma once
// A splat of blood: each activation gives it a slightly different size and replays its animation.
#include "engine/core/Component.h"

namespace vorn {

class BloodSplat : public eng::Component {
public:
    static constexpr float kMinScale = 0.6f;
    static constexpr float kMaxScale = 0.8f;

protected:
    void OnEnable() override;
};

}  // namespace vorn
