#pragma once
// A polyline drawn as camera-facing strips (lasers, aim lines). Width and
// colour run from the first point to the last.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {

class LineRenderer final : public Component {
public:
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor{1, 0, 0, 1};
    Color endColor{1, 0, 0, 1};
    bool useWorldSpace = true;  // false: points are in the object's local space

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> positions_;
    int listSlot_ = -1;
};

}  // namespace eng
