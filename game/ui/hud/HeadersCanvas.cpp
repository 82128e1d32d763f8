/*
 * Puts a label with the agent's ID over an agent that becomes a target and moves it along frame by
 * frame. OnAgentBecomeTarget starts a FollowAgent routine for the event, which makes its own
 * header copy, places it with PlaceOver and ends once ShowsHeader says no.
 */
#include "game/ui/hud/HeadersCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Agent.h"
#include "game/core/EventManager.h"

#include <string>

namespace vorn {

void HeadersCanvas::Awake() {
    Instance = eng::Ref<HeadersCanvas>(this);
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &HeadersCanvas::OnAgentBecomeTarget));
}

void HeadersCanvas::OnAgentBecomeTarget(Agent* gamer) {
    if (gamer == nullptr) return;
    StartRoutine(FollowAgent(eng::Ref<Agent>(gamer)));
}

bool HeadersCanvas::ShowsHeader(const Agent* agent) {
    return agent != nullptr && !agent->isDeath() && agent->isTarget && agent->headerActive;
}

// The header's world position is in screen pixels, like every object under a screen canvas.
void HeadersCanvas::PlaceOver(eng::GameObject& header, const Agent& agent) {
    const eng::Camera* cam = eng::Camera::main();
    // Without a main camera the header stays where it was, and the next frame tries again.
    if (cam == nullptr) return;
    const eng::Vec3 screen = cam->WorldToScreenPoint(agent.GetHeaderPos());
    eng::Transform& t = header.transform();
    // Only x and y follow the agent; z is kept, so the header's depth under the canvas does not
    // change.
    t.SetPosition({screen.x, screen.y, t.position().z});
}

eng::Routine HeadersCanvas::FollowAgent(eng::Ref<Agent> agent) {
    eng::GameObject* copy = eng::Instantiate(headerPrefab, eng::Vec3(0), eng::Rotation::Identity, &transform());
    if (copy == nullptr) co_return;
    eng::RectTransform::Of(*copy);
    if (auto* label = copy->GetComponentInChildren<eng::Text>(true)) label->text = std::to_string(agent->ID);
    copy->SetActive(true);
    const eng::Ref<eng::GameObject> header(copy);
    for (;;) {
        // Both references are looked up again after each wait, since the header or the agent may
        // be destroyed between frames.
        eng::GameObject* h = header.get();
        if (h == nullptr) co_return;
        const Agent* a = agent.get();
        if (!ShowsHeader(a)) {
            // The routine ends here, so a header does not return when the agent's flags turn true
            // again; that takes a new onAgentBecomeTarget.
            h->SetActive(false);
            co_return;
        }
        PlaceOver(*h, *a);
        co_await eng::NextFrame();
    }
}

}  // namespace vorn
