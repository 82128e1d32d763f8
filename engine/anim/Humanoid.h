#pragma once
// A whole humanoid character in one call: the skeleton, its mannequin mesh,
// an animator playing a named state and the ragdoll on its bones. The crowd
// scene and the character prefabs start from it and add what they need
// (a navigation agent, the game's own components).
#include "engine/anim/Mannequin.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {

class Animator;
class CharacterMesh;
class Skeleton;
class Transform;

struct HumanoidOptions {
    std::string name = "Humanoid";
    std::string state = "Run";  // the animator's first state
    bool ragdoll = true;
    RagdollSettings ragdollSettings{};
};

class Humanoid final : public Component {
public:
    // The character's object, under `parent` (or a root of the active scene).
    static Humanoid* Create(Transform* parent, const Mannequin& look, const HumanoidOptions& options = {});

    // Valid within the current call.
    Skeleton* skeleton() const;
    CharacterMesh* mesh() const;
    Animator* animator() const;
    Ragdoll* ragdoll() const { return ragdoll_.get(); }

private:
    Ref<Skeleton> skeleton_;
    Ref<CharacterMesh> mesh_;
    Ref<Animator> animator_;
    Ref<Ragdoll> ragdoll_;
};

}  // namespace eng
