#include "game/combat/effects/BloodSplat.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAnimation.h"

namespace vorn {

void BloodSplat::OnEnable() {
    transform().SetLocalScale(eng::Vec3(eng::Random::Float(kMinScale, kMaxScale)));
    // Children are still waking when this runs on activation, so they count as inactive for the lookup.
    if (auto* animation = GetComponentInChildren<eng::UIAnimation>(true)) animation->Play();
}

}  // namespace vorn
