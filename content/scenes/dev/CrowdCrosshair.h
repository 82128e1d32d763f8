#pragma once
// A sniper's aim sweeping over the crowd: every physics step one ray from a
// camera-like point toward a point that wanders over the field, as a player
// panning the scope would. It remembers the last ragdoll bone it hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <cstdint>

namespace eng {
class Collider;
}

namespace vorn {

class CrowdCrosshair final : public eng::Component {
public:
    eng::Vec3 eye{0, 8, -34};
    float reach = 300;  // metres, as the game's scope
    eng::Vec2 sweep{18, 18};  // metres either side of the field's centre the aim wanders, across (x) and away (z)

    // The bone under the crosshair after the last step, or null.
    eng::Collider* target() const;
    eng::Vec3 aimDirection() const { return direction_; }
    int64_t rays() const { return rays_; }
    int64_t hits() const { return hits_; }

protected:
    void FixedUpdate() override;

private:
    eng::Ref<eng::Collider> target_;
    eng::Vec3 direction_{0, 0, 1};
    int64_t rays_ = 0;
    int64_t hits_ = 0;
};

}  // namespace vorn
