/*
 * Forwards a component's questions to its GameObject and its changes of state to the current
 * World, whose scheduler runs the routines. The default per-frame callbacks mark themselves in
 * missing_ when they run.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

static_assert(sizeof(Component) <= 64, "a component's own fields fit one cache line");

const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    // Returning on an unchanged value means the world hears of real changes only.
    if (enabled_ == enabled || !alive()) return;
    enabled_ = enabled;
    World::Current().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here, so a disabled component can still start routines.
    if (!alive() || !gameObject_->activeInHierarchy()) {
        Log::Error("Cannot start a routine on '{}': the object is inactive", name());
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // A handle to another component's routine matches no id here and is ignored.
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

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
// An override must not call its base version, since that would mark the callback as not
// overridden.
void Component::Update() { missing_ |= kNoUpdate; }
void Component::FixedUpdate() { missing_ |= kNoFixedUpdate; }
void Component::LateUpdate() { missing_ |= kNoLateUpdate; }

}  // namespace eng
