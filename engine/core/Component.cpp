/*
 * Ties a component to its object and to the current world. Name, tag and activity queries read the
 * object; enable changes, routines and kept subscriptions are handed on to the world. Calls that
 * change or start something check first that the component is alive.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <typeinfo>

namespace eng {

static_assert(sizeof(Component) <= 64, "a component's own fields fit one cache line");

// Normally ended at destruction already; this covers a component freed without being destroyed.
Component::~Component() {
    if (!kept_) return;
    if (World* world = World::TryCurrent()) world->keptSubscriptions().EndAll(id());
}

const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && gameObject_->activeInHierarchy(); }

// The flag is stored before the world is told, so isActiveAndEnabled already gives the new answer
// inside OnEnabledChanged.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !alive()) return;
    enabled_ = enabled;
    World::Current().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ plays no part here: a disabled component on an active object can still start
    // routines.
    if (!alive() || !gameObject_->activeInHierarchy()) {
        Log::Error("Cannot start a routine on '{}': the object is inactive", name());
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // Only ids in this component's own list are stopped, so another component's handle does
    // nothing.
    for (uint32_t id : routines_) {
        if (id == handle.id) {
            World::Current().routines().Stop(handle);
            return;
        }
    }
}

void Component::StopAllRoutines() {
    if (!routines_.empty()) World::Current().routines().StopAllOf(*this);
}

void Component::Keep(Subscription s) {
    if (!alive()) return;  // destroyed already: it ends here
    kept_ = true;
    World::Current().keptSubscriptions().Keep(id(), std::move(s), false);
}

void Component::KeepWhileEnabled(Subscription s) {
    if (!alive()) return;
    // enabled_ would not do: it can be true on an inactive object, where OnEnable has not run.
    if (!enabledCalled_) {
        Log::Error("{} on '{}' kept a subscription while enabled, but it is not enabled; it ended at once",
                   TypeName(typeid(*this)), name());
        return;
    }
    kept_ = true;
    World::Current().keptSubscriptions().Keep(id(), std::move(s), true);
}

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
// An override that calls this base version sets the bit too, and so counts as missing.
void Component::Update() { missing_ |= kNoUpdate; }
void Component::FixedUpdate() { missing_ |= kNoFixedUpdate; }
void Component::LateUpdate() { missing_ |= kNoLateUpdate; }

}  // namespace eng
