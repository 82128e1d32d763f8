#pragma once
// The humanoid bone hierarchy of a character: one child object per bone, named
// after it ("Hips", "Head", ...), under the character's object. Animators pose
// it; renderers and colliders follow the bones' transforms.
#include "engine/anim/Bone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>

namespace eng {

class Transform;

class Skeleton final : public Component {
public:
    // Builds the bones in their rest pose under `character` and adds the skeleton to it.
    static Skeleton* Create(GameObject& character);

    // Valid within the current call; keep a Ref (bones()) across frames. Null once destroyed.
    Transform* bone(Bone b) const { return bones_[static_cast<size_t>(b)].get(); }
    const std::array<Ref<Transform>, kBoneCount>& bones() const { return bones_; }
    // The rifle or tool in the right hand hangs here; its +Z runs along the fingers.
    Transform* weaponSocket() const { return weaponSocket_.get(); }

    void ResetToRestPose();

private:
    std::array<Ref<Transform>, kBoneCount> bones_;
    Ref<Transform> weaponSocket_;
};

}  // namespace eng
