#pragma once
// The losing team's part of the rope, the thing to shoot once that team hangs from it. Its outline comes on when
// the team goes over the edge; the first shot cuts it: every loser drops, and the part is gone. Later shots find
// nothing. For a bullet it is a hard surface.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/AttackDef.h"
#include "game/core/IDamagable.h"

#include <vector>

namespace eng {
class Collider;
class Outline;
}  // namespace eng

namespace vorn {

class Rope_Looser : public eng::Component, public IDamagable {
public:
    // The part's highlight (authored).
    eng::Ref<eng::Outline> ropeOutline;
    bool isDestroyed = false;

    void GetDamage(AttackDef& attackDef) override;
    bool IsFlesh() override { return false; }

    // The colliders of its links, in chain order (what a shot at the part hits).
    const std::vector<eng::Ref<eng::Collider>>& linkColliders() const { return linkColliders_; }

protected:
    void Awake() override;

private:
    void OnRopeTeamFailed();

    std::vector<eng::Ref<eng::Collider>> linkColliders_;
};

}  // namespace vorn
