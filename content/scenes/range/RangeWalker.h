#pragma once
// Walks a contestant back and forth between two points of the range until it falls.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace vorn {

class RangeWalker final : public eng::Component {
public:
    static constexpr float kSpeed = 1.5f;         // m/s, a stroll
    static constexpr float kWalkClipSpeed = 1.5f;  // the ground speed the walk cycle's stride fits
    static constexpr float kArrived = 0.4f;       // metres from the goal that count as there

    eng::Vec3 from{0.0f};
    eng::Vec3 to{0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    void Head(const eng::Vec3& goal);
    bool towardTo_ = true;
};

}  // namespace vorn
