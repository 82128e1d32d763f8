#pragma once
// One event of the game's bus. Scene events (the public ones) are wiped when the scene's EventManager goes
// away; run events (the private ones) keep their handlers across scenes. Both start empty in a new World.
#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "game/core/SceneEvents.h"

namespace vorn {

enum class EventLifetime { Scene, Run };

template <EventLifetime L, class... Args>
class BusEvent : public eng::Event<Args...> {
public:
    BusEvent() {
        eng::StaticResets::Add([this] { this->Clear(); });
        if constexpr (L == EventLifetime::Scene) SceneEvents::Add([this] { this->Clear(); });
    }
    BusEvent(const BusEvent&) = delete;
    BusEvent& operator=(const BusEvent&) = delete;
};

template <class... Args>
using PublicEvent = BusEvent<EventLifetime::Scene, Args...>;
template <class... Args>
using PrivateEvent = BusEvent<EventLifetime::Run, Args...>;

}  // namespace vorn
