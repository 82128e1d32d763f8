/*
 * Sends each question about a shootable thing to the class that knows its kind, through a table of
 * function pointers. All asks every row to add its components; the other lookups try the rows in
 * order, and the first whose judge returns a verdict owns the thing. Judge therefore doubles as
 * the type test, and a component that no row claims is Neither, has no spots and is described as
 * "something".
 */
#include "app/autoplay/Shootables.h"

#include "app/autoplay/AgentShootable.h"
#include "app/autoplay/PanelShootable.h"
#include "app/autoplay/RopeShootable.h"
#include "engine/core/Component.h"
#include "game/combat/scopes/Aim.h"

#include <optional>

namespace vorn::app {
namespace {

// One row per kind of thing a shot can hurt.
struct Kind {
    void (*collect)(SceneScan&, const eng::Scene&, std::vector<eng::Component*>&);
    std::optional<Verdict> (*judge)(const eng::Component&);  // none: not of this kind
    void (*spots)(const eng::Component&, std::vector<AimSpot>&);
    std::string (*describe)(const eng::Component&);
};

constexpr Kind kKinds[] = {
    {&AgentShootable::Collect, &AgentShootable::Judge, &AgentShootable::Spots, &AgentShootable::Describe},
    {&PanelShootable::Collect, &PanelShootable::Judge, &PanelShootable::Spots, &PanelShootable::Describe},
    {&RopeShootable::Collect, &RopeShootable::Judge, &RopeShootable::Spots, &RopeShootable::Describe},
};

const Kind* KindOf(const eng::Component& thing) {
    for (const Kind& kind : kKinds) {
        // Tests whether a verdict exists, not which one: Neither still claims the thing, and only
        // nullopt passes it to the next row.
        if (kind.judge(thing)) return &kind;
    }
    return nullptr;
}

}  // namespace

std::vector<eng::Component*> Shootables::All(SceneScan& scan, const eng::Scene& scene) {
    std::vector<eng::Component*> things;
    for (const Kind& kind : kKinds) kind.collect(scan, scene, things);
    return things;
}

Verdict Shootables::Judge(const eng::Component& thing) {
    for (const Kind& kind : kKinds) {
        if (const std::optional<Verdict> verdict = kind.judge(thing)) return *verdict;
    }
    return Verdict::Neither;
}

std::vector<AimSpot> Shootables::Spots(const eng::Component& thing) {
    std::vector<AimSpot> spots;
    if (const Kind* kind = KindOf(thing)) kind->spots(thing, spots);
    return spots;
}

// The cast gives null both for an empty record and for a target that is not a component.
eng::Component* Shootables::UnderCrosshair() { return dynamic_cast<eng::Component*>(Aim::aimInfo.get().target.get()); }

std::string Shootables::Describe(const eng::Component& thing) {
    const Kind* kind = KindOf(thing);
    return kind != nullptr ? kind->describe(thing) : "something";
}

}  // namespace vorn::app
