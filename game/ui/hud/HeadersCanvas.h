#pragma once
// Floating numbers over the contestants who have become targets. Each target event spawns its own header that
// follows the agent on screen until the agent dies, stops being a target or has its header switched off; a
// header is never reused and stays hidden in the canvas until the scene ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"

#include <string>

namespace eng {
class GameObject;
}

namespace vorn {

class Agent;

class HeadersCanvas : public eng::Component {
public:
    static inline eng::Static<eng::Ref<HeadersCanvas>> Instance;

    // A label with a text child; its first text shows the agent's number.
    std::string headerPrefab;

protected:
    void Awake() override;

private:
    void OnAgentBecomeTarget(Agent* gamer);
    eng::Routine FollowAgent(eng::Ref<Agent> agent);
    static bool ShowsHeader(const Agent* agent);
    static void PlaceOver(eng::GameObject& header, const Agent& agent);
};

}  // namespace vorn
