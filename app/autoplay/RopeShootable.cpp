/*
 * Offers the rope to the bot as something to shoot, with its links as the places to aim. Collect
 * finds the ropes, Judge reads the cut flag and the outline, and Spots turns the link colliders
 * into points. Spots does not look at the verdict, so a rope that is Neither can still give spots.
 */
#include "app/autoplay/RopeShootable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Outline.h"
#include "game/levels/rope/Rope_Looser.h"

namespace vorn::app {

void RopeShootable::Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out) {
    for (Rope_Looser* rope : scan.Active<Rope_Looser>(scene)) out.push_back(rope);
}

std::optional<Verdict> RopeShootable::Judge(const eng::Component& thing) {
    const auto* rope = dynamic_cast<const Rope_Looser*>(&thing);
    if (rope == nullptr) return std::nullopt;
    const eng::Outline* outline = rope->ropeOutline.get();
    // The outline component being enabled is the only sign of the highlight read here; a rope with
    // no outline is never a target.
    const bool highlighted = outline != nullptr && outline->enabled();
    return !rope->isDestroyed && highlighted ? Verdict::Target : Verdict::Neither;
}

// Each link's middle, with the link's thickness to spare.
void RopeShootable::Spots(const eng::Component& thing, std::vector<AimSpot>& out) {
    const auto* rope = dynamic_cast<const Rope_Looser*>(&thing);
    if (rope == nullptr) return;
    for (const eng::Ref<eng::Collider>& ref : rope->linkColliders()) {
        const eng::Collider* link = ref.get();
        if (link == nullptr || !link->enabled() || !link->gameObject().activeInHierarchy()) continue;
        const auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(link);
        // A link that is not a capsule uses half the height of its bounds as the margin instead.
        const float radius = capsule != nullptr ? capsule->radius() : link->bounds().extents.y;
        out.push_back({link->bounds().center, radius, link});
    }
}

std::string RopeShootable::Describe(const eng::Component& thing) {
    const auto* rope = dynamic_cast<const Rope_Looser*>(&thing);
    return rope != nullptr && rope->isDestroyed ? "cut rope" : "rope";
}

}  // namespace vorn::app
