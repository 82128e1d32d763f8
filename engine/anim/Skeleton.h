#pragma once
// The humanoid bone hierarchy of a character: one child object per bone, named
// after it ("Hips", "Head", ...), under the character's object. Animators pose
// it; renderers and colliders follow the bones' transforms.
#include "engine/anim/Bone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>

namespace eng {

class Transform;

class Skeleton final : public Component {
public:
    // Builds the bones in their rest pose under `character` and adds the skeleton to it.
    static Skeleton* Create(GameObject& character);

    // Valid within the current call; keep a Ref (bones()) across frames. Null once destroyed.
    Transform* bone(Bone b) const { return bones_[static_cast<size_t>(b)].get(); }
    const std::array<Ref<Transform>, kBoneCount>& bones() const { return bones_; }
    // The bones resolved, for what poses a crowd every frame: resolving seventeen handles per character reads
    // the object table seventeen times, and with a few hundred characters those reads miss the cache. Resolved
    // again once any object has died, so none outlives its bone; null for a bone that is gone. Valid within
    // the current call.
    const std::array<Transform*, kBoneCount>& resolvedBones() const;
    // The rifle or tool in the right hand hangs here; its +Z runs along the fingers.
    Transform* weaponSocket() const { return weaponSocket_.get(); }

    void ResetToRestPose();

private:
    std::array<Ref<Transform>, kBoneCount> bones_;
    Ref<Transform> weaponSocket_;
    mutable std::array<Transform*, kBoneCount> resolved_{};
    mutable uint64_t resolvedAtDeaths_ = ~uint64_t{0};
};

}  // namespace eng
