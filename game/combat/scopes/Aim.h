#pragma once
// A scope overlay. Every physics step it casts one ray from the main camera through its crosshair and keeps
// what the ray hit in the shared aimInfo, which every player shot uses; shots never cast rays of their own.
//
// Our canvases are screen-space, so the overlay is split in two: this component sits on a plain object that
// the camera rig moves onto the camera, turning after it with a slight lag, and the drawn parts live on a
// canvas below it. Each frame the lag is turned into a screen offset (where the overlay's forward axis meets
// the screen) and applied to trailRect, so the crosshair drifts off the centre while the view turns quickly.
// The ray goes through the crosshair's screen point: its screen rectangle when it is on a canvas, or its
// projected world position otherwise. Either way the shot lands where the crosshair is drawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/AimInfo.h"

namespace eng {
class Camera;
class Image;
class RectTransform;
class Transform;
}  // namespace eng

namespace vorn {

class Aim : public eng::Component {
public:
    static constexpr float kRayLength = 300;

    static inline eng::Static<AimInfo> aimInfo;

    // Authored: the small crosshair shown while not aiming; the ray goes through it.
    eng::Ref<eng::Image> aimIndicator;
    // Authored: the centred group (holding the crosshair) that is drawn with the overlay's lag; its anchored
    // position is rewritten every frame. None keeps everything where it was authored.
    eng::Ref<eng::RectTransform> trailRect;

    // The hit test; FixedUpdate runs it, tests may too.
    void UpdateAimInfo();

    // The crosshair's screen point in pixels.
    eng::Vec2 CrosshairScreenPoint(const eng::Camera& cam) const;
    // The screen offset in pixels at which the overlay's lag draws the crosshair; zero while the overlay is
    // not on the camera (no rig moves it, or the rig is in another view).
    eng::Vec2 TrailOffset(const eng::Camera& cam) const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void ShowIndicator(bool show);

    eng::Ref<eng::Transform> aimT;
    eng::Vec3 recoilVector{0.0f};
};

}  // namespace vorn
