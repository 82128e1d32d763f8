// Sensor groups: one box around each chain of sensor bodies (a character's
// bones), placed from its topmost body (see PhysicsBackend.h).
#include "engine/physics/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace eng {

void PhysicsBackend::GroupPendingSensors() {
    // Grouping one may group its anchor first, so the list is read by index.
    for (size_t i = 0; i < ungrouped_.size(); ++i) Group(*ungrouped_[i]);
    ungrouped_.clear();
}

void PhysicsBackend::Group(BodyRecord& body) {
    if (body.group >= 0 || !body.inWorld || body.list != &sensors_) return;
    BodyRecord& anchor = GroupAnchor(body);
    if (anchor.group < 0) {
        groups_.push_back({&anchor, {}, 0, anchor.transform->version(), 0});
        groupBounds_.emplace_back();
        Join(static_cast<int>(groups_.size()) - 1, anchor);
    }
    if (&anchor != &body) Join(anchor.group, body);
    BoundGroup(static_cast<size_t>(anchor.group));
}

// The topmost live sensor above the body (or the body itself) that a chain of
// sensors leads to: objects without a body are passed over, as bones that
// only turn; any other body ends the chain, since what it carries may slide.
BodyRecord& PhysicsBackend::GroupAnchor(BodyRecord& body) {
    BodyRecord* top = &body;
    for (const Transform* t = body.transform->parent(); t != nullptr; t = t->parent()) {
        const Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb == nullptr || rb->record_ == nullptr || rb->backend_ != this) continue;
        BodyRecord* above = rb->record_;
        if (above->list != &sensors_ || !above->inWorld) break;
        top = above;
    }
    return *top;
}

void PhysicsBackend::Join(int index, BodyRecord& body) {
    SensorGroup& group = groups_[static_cast<size_t>(index)];
    const SensorPose& s = sensorPoses_[body.listIndex];
    float chain = 0;
    for (const Transform* t = body.transform; t != group.anchor->transform && t->parent() != nullptr; t = t->parent()) {
        chain += glm::distance(t->position(), t->parent()->position());
    }
    group.reach = std::max(group.reach, chain + (s.com + s.centre).length() + s.extent.length());
    group.members.push_back(&body);
    if (s.eager) ++group.eager;
    body.group = index;
}

void PhysicsBackend::Dissolve(int index) {
    for (BodyRecord* member : groups_[static_cast<size_t>(index)].members) {
        member->group = -1;
        ungrouped_.push_back(member);
    }
    const auto slot = static_cast<size_t>(index);
    if (slot + 1 < groups_.size()) {
        groups_[slot] = std::move(groups_.back());
        groupBounds_[slot] = groupBounds_.back();
        for (BodyRecord* member : groups_[slot].members) member->group = index;
    }
    groups_.pop_back();
    groupBounds_.pop_back();
}

void PhysicsBackend::BoundGroup(size_t index) {
    const SensorGroup& group = groups_[index];
    const Vec3 centre = group.anchor->transform->position();
    const float half = group.reach + gContactBreakingThreshold;
    SensorBounds& bounds = groupBounds_[index];
    for (int i = 0; i < 3; ++i) {
        bounds.min[i] = centre[i] - half;
        bounds.max[i] = centre[i] + half;
    }
}

// A bone whose layout was changed (moved against its parent, not turned)
// may stick out of its group's box; seen here, the box grows to hold it.
void PhysicsBackend::Fit(BodyRecord& body) {
    const auto index = static_cast<size_t>(body.group);
    const SensorBounds& own = sensorBounds_[body.listIndex];
    const SensorBounds& box = groupBounds_[index];
    float outside = 0;
    for (int i = 0; i < 3; ++i) outside = std::max({outside, box.min[i] - own.min[i], own.max[i] - box.max[i]});
    if (outside <= 0) return;
    groups_[index].reach += outside;
    BoundGroup(index);
}

}  // namespace eng
