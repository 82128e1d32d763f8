#pragma once
// A perspective view of the scene. Screen points are pixels with the origin at
// the bottom-left and y up; their z is the distance along the view direction.
// The maths reads Screen::width/height (or the target's size), so it works
// headless too: the autoplay bot and tests project through it.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/math/Ray.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class RenderTexture;

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height as fractions of the target
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xffffffffu;
    float depth = 0;  // cameras draw in increasing depth
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera, in drawing order (targets first, then by depth).
    static std::vector<Camera*> allCameras();

    // Pixel rectangle of the viewport: x, y, width, height.
    Vec4 pixelRect() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // A point's z is the distance along the view direction from the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 targetSize() const;
    Vec3 ViewportToCameraPoint(const Vec3& viewport) const;

    int listSlot_ = -1;
    uint64_t enableOrder_ = 0;
};

}  // namespace eng
