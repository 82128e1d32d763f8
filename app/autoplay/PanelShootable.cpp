/*
 * Puts the bridge's glass panels behind the four functions that a row of the table of kinds needs.
 * Collect gathers Glass components; the others accept any component and cast it, so one of another
 * type gives nullopt, no spots or "?". Judge and Spots share PaneOf, so a panel without an active
 * pane and enabled collider is both out of play and without spots.
 */
#include "app/autoplay/PanelShootable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/Gamer.h"
#include "game/levels/bridge/Glass.h"

namespace vorn::app {
namespace {

const eng::Collider* PaneOf(const Glass& glass) {
    const eng::GameObject* pane = glass.glassParent.get();
    if (pane == nullptr || !pane->activeInHierarchy()) return nullptr;
    const eng::Collider* collider = pane->GetComponent<eng::Collider>();
    return collider != nullptr && collider->enabled() ? collider : nullptr;
}

}  // namespace

void PanelShootable::Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out) {
    for (Glass* glass : scan.Active<Glass>(scene)) out.push_back(glass);
}

std::optional<Verdict> PanelShootable::Judge(const eng::Component& thing) {
    const auto* glass = dynamic_cast<const Glass*>(&thing);
    if (glass == nullptr) return std::nullopt;
    // Tested before isFalse, so a broken tempered panel is Neither rather than Innocent.
    if (glass->isBroken || PaneOf(*glass) == nullptr) return Verdict::Neither;
    if (!glass->isFalse) return Verdict::Innocent;
    const Gamer* on = glass->upGamer();
    return on != nullptr && on->isTarget && !on->isDeath() ? Verdict::Target : Verdict::Neither;
}

// The pane's top: the middles of its four halves, then its middle.
void PanelShootable::Spots(const eng::Component& thing, std::vector<AimSpot>& out) {
    const auto* glass = dynamic_cast<const Glass*>(&thing);
    const eng::Collider* pane = glass != nullptr ? PaneOf(*glass) : nullptr;
    if (pane == nullptr) return;
    const eng::Vec3 top = glass->transform().position();
    const eng::Vec3 right = glass->transform().right() * kSpotOffset;
    const eng::Vec3 forward = glass->transform().forward() * kSpotOffset;
    // Offsets follow the panel's own axes. With right along +X and forward along +Z, a panel at
    // (2, 5, 10) gives z 10.35 and 9.65, then x 2.35 and 1.65, then the middle.
    for (const eng::Vec3& offset : {forward, -forward, right, -right, eng::Vec3(0.0f)}) {
        out.push_back({top + offset, kSpotRadius, pane});
    }
}

std::string PanelShootable::Describe(const eng::Component& thing) {
    const auto* glass = dynamic_cast<const Glass*>(&thing);
    if (glass == nullptr) return "?";
    return glass->isFalse ? "false panel" : "tempered panel";
}

}  // namespace vorn::app
