/*
 * Turns a sprite and a rectangle into quads or triangles for the mesh. Populate takes the
 * rectangle from DrawRect, falls back to the full 0 to 1 UV range without a sprite, and hands over
 * to the sliced, linear or radial builder according to the type. The fill builders get their UVs
 * from UvAt against the full rectangle, so a partial fill crops the picture instead of squeezing
 * it.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// Linear map from a point in the rectangle to the UV range. The floor on the size avoids a
// division by zero for a flat rectangle.
Vec2 UvAt(Vec2 p, const UiRect& r, Vec2 uvMin, Vec2 uvMax) {
    const Vec2 size = glm::max(r.size(), Vec2(1e-6f));
    return uvMin + (p - r.min) / size * (uvMax - uvMin);
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 BoundaryPoint(const UiRect& r, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vec2 d(std::cos(a), std::sin(a));
    const Vec2 half = r.size() * 0.5f;
    // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
    // leaves. A ray parallel to a pair of sides gets a huge distance, so the other pair wins: half
    // size (50, 20) at 0 degrees gives 50, the middle of the right side.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.center() + d * std::min(tx, ty);
}

}  // namespace

const Texture* Image::texture() const { return sprite ? sprite->texture.get() : nullptr; }

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size.x);
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size.y);
}

UiRect Image::DrawRect() const {
    const RectTransform& rt = rectTransform();
    UiRect r = rt.rect();
    // Also guards the divisions below against a zero height in the sprite or the rectangle.
    if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || r.empty()) return r;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    const float rectAspect = r.width() / r.height();
    Vec2 size = r.size();
    // The wider shape decides which side is kept: a 200x100 sprite in a 100x100 rectangle has
    // aspect 2 against 1, so the width stays 100 and the height becomes 50.
    if (spriteAspect > rectAspect) {
        size.y = size.x / spriteAspect;
    } else {
        size.x = size.y * spriteAspect;
    }
    // Shrinks towards the pivot, as the rectangle itself would.
    const Vec2 pivot = rt.pivot();
    const Vec2 min = r.min + (r.size() - size) * pivot;
    return {min, min + size};
}

void Image::Populate(UiMesh& mesh) const {
    const UiRect r = DrawRect();
    if (r.empty()) return;
    const Vec2 uvMin = sprite ? sprite->uvMin : Vec2(0);
    const Vec2 uvMax = sprite ? sprite->uvMax : Vec2(1);
    switch (type) {
        case Type::Simple: mesh.AddQuad(r.min, r.max, uvMin, uvMax, DrawColor()); break;
        case Type::Sliced: PopulateSliced(mesh, r, uvMin, uvMax); break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360) {
                PopulateRadialFill(mesh, r, uvMin, uvMax);
            } else {
                PopulateLinearFill(mesh, r, uvMin, uvMax);
            }
            break;
    }
}

void Image::PopulateSliced(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const {
    // With no border there is nothing to keep unstretched, so one quad does.
    if (!sprite || sprite->border == Vec4(0)) {
        mesh.AddQuad(r.min, r.max, uvMin, uvMax, DrawColor());
        return;
    }
    const Vec4 b = sprite->border;  // left, bottom, right, top in sprite pixels
    Vec2 lo = Vec2(b.x, b.y) / std::max(pixelsPerUnitMultiplier, 1e-4f);
    Vec2 hi = Vec2(b.z, b.w) / std::max(pixelsPerUnitMultiplier, 1e-4f);
    // A rectangle smaller than its borders shrinks them proportionally.
    for (int i = 0; i < 2; ++i) {
        const float total = lo[i] + hi[i];
        // Handled per axis: borders of 30 and 10 in a width of 20 total 40, so they become 15 and
        // 5 and meet without overlapping.
        if (total > r.size()[i] && total > 0) {
            lo[i] *= r.size()[i] / total;
            hi[i] *= r.size()[i] / total;
        }
    }
    // The UV cuts use the unscaled border, so a corner shows its whole border art even when it is
    // drawn smaller.
    const Vec2 uvPerPixel = (uvMax - uvMin) / glm::max(sprite->size, Vec2(1));
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max.x - hi.x, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max.y - hi.y, r.max.y};
    const float us[4] = {uvMin.x, uvMin.x + b.x * uvPerPixel.x, uvMax.x - b.z * uvPerPixel.x, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + b.y * uvPerPixel.y, uvMax.y - b.w * uvPerPixel.y, uvMax.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Skips cells without area, such as those of a zero border or a middle squeezed out by
            // the shrinking above.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, DrawColor());
        }
    }
}

void Image::PopulateLinearFill(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    UiRect part = r;
    if (fillOrigin == 1) {
        // Origin 1 holds the max edge and moves the min edge: x from 0 to 200 at amount 0.25 draws
        // 150 to 200. Any other origin grows from the min edge.
        part.min[axis] = r.max[axis] - r.size()[axis] * amount;
    } else {
        part.max[axis] = r.min[axis] + r.size()[axis] * amount;
    }
    mesh.AddQuad(part.min, part.max, UvAt(part.min, r, uvMin, uvMax), UvAt(part.max, r, uvMin, uvMax), DrawColor());
}

// A fan from the centre through the rectangle's boundary, from the origin
// direction over fillAmount of a full turn.
void Image::PopulateRadialFill(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // Indexed by fillOrigin. Angles run counter-clockwise from the right with y up, so the bottom
    // is -90; a clockwise fill therefore steps negatively.
    static constexpr float kOriginDegrees[4] = {-90, 0, 90, 180};
    const float start = kOriginDegrees[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    std::vector<float> angles{0.0f};  // relative to start, along the sweep
    const Vec2 half = r.size() * 0.5f;
    // Corners inside the sweep become fan points, since a straight edge between two sides would
    // cut the corner off.
    for (const Vec2 corner : {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, -half.y)}) {
        const float a = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start to this corner. For a square filled clockwise from the
        // bottom, the bottom-left corner at -135 gives -(-135 + 90) = 45.
        const float rel = Mathf::Repeat(dir * (a - start), 360.0f);
        // Strict bounds keep out corners that coincide with the start or end, which would add
        // triangles without area.
        if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    std::sort(angles.begin(), angles.end());
    // The end can follow the sort because the angles kept are below it. The square above at amount
    // 0.25 yields 0, 45, 90 and so two triangles.
    angles.push_back(sweep);

    const Color c = DrawColor();
    const UiVertex centre{r.center(), UvAt(r.center(), r, uvMin, uvMax), c};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = BoundaryPoint(r, start + dir * angles[i]);
        const Vec2 b = BoundaryPoint(r, start + dir * angles[i + 1]);
        mesh.AddTriangle(centre, {a, UvAt(a, r, uvMin, uvMax), c}, {b, UvAt(b, r, uvMin, uvMax), c});
    }
}

}  // namespace eng
