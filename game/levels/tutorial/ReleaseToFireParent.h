#pragma once
// The release-to-fire hint: up while the player aims. Every kill that follows is praised in the middle of the
// screen and takes the hint down.
#include "engine/core/Component.h"

namespace vorn {

class Agent;

class ReleaseToFireParent : public eng::Component {
protected:
    void Awake() override;

private:
    void OnAim(bool state);
    void OnAgentDeath(Agent* agent);
};

}  // namespace vorn
