#pragma once
// The guards' line: slots evenly spread between two points, guards standing in them facing one way. Slot i of
// n lies at (i + 0.5) / n of the way, so a line of one stands in the middle and none stands on an end.
// Two lines that face each other across a field (FillFacing) are filled in turn, first line first.
#include "content/prefabs/GuardPrefab.h"
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace eng {
class Transform;
}  // namespace eng

namespace vorn {

class VornSoldier;

class GuardLine {
public:
    GuardLine(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& facing, int slots);

    int slots() const { return slots_; }
    eng::Vec3 Slot(int i) const;
    eng::Quat Facing() const;

    // Spawns a guard in slot i; null when the prefab is missing.
    VornSoldier* Place(int i, eng::Transform* parent = nullptr, std::string_view prefab = GuardPrefab::kName) const;
    // A guard in every slot, in order.
    std::vector<VornSoldier*> Fill(eng::Transform* parent = nullptr,
                                   std::string_view prefab = GuardPrefab::kName) const;
    // `count` guards dealt over the two lines in turn (a, b, a, b, ...): slot k of each line takes guards 2k
    // and 2k + 1. Give each line (count + 1) / 2 slots to have them face each other evenly.
    static std::vector<VornSoldier*> FillFacing(const GuardLine& a, const GuardLine& b, int count,
                                                eng::Transform* parent = nullptr,
                                                std::string_view prefab = GuardPrefab::kName);

private:
    eng::Vec3 from_, to_, facing_;
    int slots_;
};

}  // namespace vorn
