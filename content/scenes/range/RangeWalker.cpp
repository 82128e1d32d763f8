/*
 * Sends a contestant's navigation agent to one end of its beat and, on each arrival, to the other;
 * both ends must be set before Start, which heads for `to`.
 */
#include "content/scenes/range/RangeWalker.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/Gamer.h"

namespace vorn {

void RangeWalker::Start() {
    if (auto* nav = GetComponent<eng::NavMeshAgent>()) nav->SetSpeed(kSpeed);
    if (auto* gamer = GetComponent<Gamer>()) {
        if (eng::Animator* a = gamer->animator()) {
            a->SetSpeed(kSpeed / kWalkClipSpeed);
            a->CrossFade("Walk", 0.2f);
        }
    }
    Head(to);
}

void RangeWalker::Update() {
    auto* gamer = GetComponent<Gamer>();
    auto* nav = GetComponent<eng::NavMeshAgent>();
    // A fallen contestant gets no new goal, and the distance is read only from an agent standing
    // on the mesh.
    if (gamer == nullptr || gamer->isDeath() || nav == nullptr || !nav->isOnNavMesh()) return;
    if (nav->remainingDistance() > kArrived) return;
    towardTo_ = !towardTo_;
    Head(towardTo_ ? to : from);
}

void RangeWalker::Head(const eng::Vec3& goal) {
    if (auto* nav = GetComponent<eng::NavMeshAgent>()) nav->SetDestination(goal);
}

}  // namespace vorn
