/*
 * Stores the points of a line and hands them out in world space, listing the component in
 * RenderList while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

#include <algorithm>

namespace eng {

void LineRenderer::OnEnable() { RenderList<LineRenderer>::Add(this, listSlot_); }
void LineRenderer::OnDisable() { RenderList<LineRenderer>::Remove(listSlot_); }

// A negative count empties the line; growing it keeps the points already set.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '{}': position {} is out of range ({} points)", name(), index, positionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

// Unlike SetPosition, a bad index is not logged and simply gives the origin.
Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    // The flag is read at each call, so switching it reinterprets the stored points without
    // converting them.
    if (useWorldSpace) return positions_;
    std::vector<Vec3> world;
    world.reserve(positions_.size());
    for (const Vec3& p : positions_) world.push_back(transform().TransformPoint(p));
    return world;
}

}  // namespace eng
