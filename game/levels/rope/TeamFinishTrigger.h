#pragma once
// Rides on the rope at the losing team's front: the first time the edge's marker (a collider tagged "FinishPoint")
// comes into its volume, the losing team has been dragged over and it says so (onRopeTeamFailed). Only once.
#include "engine/core/Component.h"

namespace vorn {

class TeamFinishTrigger : public eng::Component {
public:
    bool isEventFired = false;

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace vorn
