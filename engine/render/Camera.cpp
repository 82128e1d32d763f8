/*
 * Computes a camera's matrices and converts points between world, viewport (0 to 1) and pixel
 * space, and picks which cameras draw and in what order. Nothing is cached: each call reads the
 * transform, the public fields and the target's size again, so changes apply at once. Pixel
 * conversions go through pixelRect(), and the inverse ones share ViewportToCameraPoint(). OnEnable
 * and OnDisable keep the shared camera list that main() and allCameras() search.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint64_t gEnableCounter = 0;
}

// A camera that is disabled and enabled again gets a higher number, so it falls behind cameras
// that stayed enabled, both in main() and in depth ties.
void Camera::OnEnable() {
    enableOrder_ = ++gEnableCounter;
    RenderList<Camera>::Add(this, listSlot_);
}
void Camera::OnDisable() { RenderList<Camera>::Remove(listSlot_); }

Camera* Camera::main() {
    Camera* found = nullptr;
    // The list is unordered; the camera enabled first wins, so the choice is stable.
    for (Camera* c : RenderList<Camera>::All()) {
        if (!c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        if (found == nullptr || c->enableOrder_ < found->enableOrder_) found = c;
    }
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : RenderList<Camera>::All()) {
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    }
    // Target cameras come first whatever their depth: one at depth 5 still precedes a screen
    // camera at depth -1, so its texture can be filled before the screen pass samples it.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->targetTexture != nullptr, bTarget = b->targetTexture != nullptr;
        if (aTarget != bTarget) return aTarget;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableOrder_ < b->enableOrder_;
    });
    return cameras;
}

Vec2 Camera::targetSize() const {
    if (targetTexture) return Vec2(targetTexture->width(), targetTexture->height());
    return Vec2(Screen::width(), Screen::height());
}

// A rect of (0.5, 0, 0.5, 1) on a 1920x1080 target gives (960, 0, 960, 1080), hence an aspect of
// about 0.89.
Vec4 Camera::pixelRect() const {
    const Vec2 size = targetSize();
    return Vec4(rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y);
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Scale does not change what a camera sees.
    const Transform& t = transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    // Left-handed with view z forward, and clip depth from -w to w; DrawList::Build derives its
    // frustum planes from this same range.
    return glm::perspectiveLH_NO(fov, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    // Clip w equals view z here, so a point in the camera's own plane would divide by zero. Behind
    // the camera w is negative and x and y come out mirrored, so callers must check that the
    // returned z is positive.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return Vec3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec4 r = pixelRect();
    return Vec3(r.x + v.x * r.z, r.y + v.y * r.w, v.z);
}

// Undoes the projection by scaling with depth: at 90 degrees and aspect 2, viewport (1, 0.5) at z
// 10 gives (20, 0, 10).
Vec3 Camera::ViewportToCameraPoint(const Vec3& viewport) const {
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * aspect();
    return Vec3((viewport.x * 2 - 1) * halfWidth * viewport.z, (viewport.y * 2 - 1) * halfHeight * viewport.z,
                viewport.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCameraPoint(viewport);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    // The floor keeps a zero-sized viewport from dividing by zero.
    const Vec3 viewport((screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f), screen.z);
    return ViewportToWorldPoint(viewport);
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Transform& t = transform();
    // Depth 1 makes the point scalable: multiplied by nearClipPlane it lands exactly on the near
    // plane, which the normalised direction would miss away from the centre.
    const Vec3 local = ViewportToCameraPoint(Vec3(viewport, 1.0f));
    const Vec3 direction = glm::normalize(t.rotation() * local);
    // The near-plane point along that direction: view z equals nearClipPlane.
    return Ray{t.position() + t.rotation() * (local * nearClipPlane), direction};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec4 r = pixelRect();
    return ViewportPointToRay(Vec2((screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f)));
}

}  // namespace eng
