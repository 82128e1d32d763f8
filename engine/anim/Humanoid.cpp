/*
 * Assembles a character on one new object and keeps references to its parts. The skeleton comes
 * first because the mesh, the animator and the ragdoll are all attached to it, and the animator
 * must exist before the ragdoll is given it.
 */
#include "engine/anim/Humanoid.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"

namespace eng {

Humanoid* Humanoid::Create(Transform* parent, const Mannequin& look, const HumanoidOptions& options) {
    GameObject* go = GameObject::Create(options.name, parent);
    auto* humanoid = go->AddComponent<Humanoid>();
    Skeleton* skeleton = Skeleton::Create(*go);
    humanoid->skeleton_ = skeleton;
    humanoid->mesh_ = CharacterMesh::Create(*skeleton, look);
    Animator* animator = go->AddComponent<Animator>();
    animator->SetSkeleton(skeleton);
    // An empty state name skips this call and leaves the choice of first state to the animator.
    if (!options.state.empty()) animator->Play(options.state);
    humanoid->animator_ = animator;
    // Without the option, `ragdoll_` stays unset.
    if (options.ragdoll) {
        Ragdoll* ragdoll = Ragdoll::Create(*skeleton, options.ragdollSettings);
        ragdoll->SetAnimator(animator);
        humanoid->ragdoll_ = ragdoll;
    }
    return humanoid;
}

Skeleton* Humanoid::skeleton() const { return skeleton_.get(); }
CharacterMesh* Humanoid::mesh() const { return mesh_.get(); }
Animator* Humanoid::animator() const { return animator_.get(); }

}  // namespace eng
