/*
 * Mixes two poses bone by bone; `out` may be one of the inputs.
 */
#include "engine/anim/Pose.h"

namespace eng {

void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    const float s = 1.0f - t;
    for (size_t i = 0; i < a.rotations.size(); ++i) {
        const Quat& qa = a.rotations[i];
        const Quat& qb = b.rotations[i];
        // Since q and -q are the same rotation, a negative dot flips b's weight.
        const float sign = glm::dot(qa, qb) < 0 ? -t : t;
        out.rotations[i] = glm::normalize(
            Quat(s * qa.w + sign * qb.w, s * qa.x + sign * qb.x, s * qa.y + sign * qb.y, s * qa.z + sign * qb.z));
    }
    out.hipsOffset = s * a.hipsOffset + t * b.hipsOffset;
}

}  // namespace eng
