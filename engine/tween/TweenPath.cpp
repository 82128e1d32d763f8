#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace eng {

TweenPath::TweenPath(std::vector<Vec3> points) {
    // Repeated points are dropped so every segment has a length to divide by.
    float total = 0;
    for (const Vec3& p : points) {
        if (!points_.empty()) {
            const float step = glm::distance(points_.back(), p);
            if (step <= 0) continue;
            total += step;
        }
        points_.push_back(p);
        lengths_.push_back(total);
    }
}

Vec3 TweenPath::At(float fraction) const {
    if (points_.empty()) return Vec3(0);
    const float total = length();
    if (total <= 0 || fraction == 1.0f) return points_.back();  // land exactly on the end
    if (fraction == 0.0f) return points_.front();
    const float distance = fraction * total;
    // The segment whose end lies beyond `distance`, kept inside the polyline so
    // overshoots extrapolate along an end segment.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    size_t end = static_cast<size_t>(it - lengths_.begin());
    end = std::clamp<size_t>(end, 1, points_.size() - 1);
    const float span = lengths_[end] - lengths_[end - 1];
    const float s = (distance - lengths_[end - 1]) / span;
    return points_[end - 1] + (points_[end] - points_[end - 1]) * s;
}

}  // namespace eng
