/*
 * Spreads guards along a straight segment and spawns them through Spawn::Guard, all of one line
 * sharing a single rotation. The fill methods go through Place, which takes its position from
 * Slot.
 */
#include "content/scenes/kit/GuardLine.h"

#include "content/scenes/kit/Spawn.h"
#include "engine/math/Rotation.h"

#include <algorithm>

namespace vorn {

// At least one slot is kept, so Slot never divides by zero.
GuardLine::GuardLine(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& facing, int slots)
    : from_(from), to_(to), facing_(facing), slots_(std::max(slots, 1)) {}

eng::Vec3 GuardLine::Slot(int i) const {
    // With 4 slots from x = 0 to x = 8, slot 0 has t = 0.125 and stands at x = 1, and slot 3 has t
    // = 0.875 and stands at x = 7.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(slots_);
    return from_ + t * (to_ - from_);
}

eng::Quat GuardLine::Facing() const { return eng::Rotation::LookRotation(facing_); }

VornSoldier* GuardLine::Place(int i, eng::Transform* parent, std::string_view prefab) const {
    return Spawn::Guard(Slot(i), Facing(), parent, prefab);
}

std::vector<VornSoldier*> GuardLine::Fill(eng::Transform* parent, std::string_view prefab) const {
    std::vector<VornSoldier*> guards;
    for (int i = 0; i < slots_; ++i) {
        // Failed spawns are left out, so an index in the result matches a slot only when every
        // spawn worked.
        if (VornSoldier* guard = Place(i, parent, prefab)) guards.push_back(guard);
    }
    return guards;
}

std::vector<VornSoldier*> GuardLine::FillFacing(const GuardLine& a, const GuardLine& b, int count,
                                                eng::Transform* parent, std::string_view prefab) {
    std::vector<VornSoldier*> guards;
    for (int i = 0; i < count; ++i) {
        // For a count of 5, guards 0, 2 and 4 take slots 0, 1 and 2 of a, and guards 1 and 3 take
        // slots 0 and 1 of b.
        const GuardLine& line = i % 2 == 0 ? a : b;
        if (VornSoldier* guard = line.Place(i / 2, parent, prefab)) guards.push_back(guard);
    }
    return guards;
}

}  // namespace vorn
