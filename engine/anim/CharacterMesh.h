#pragma once
// The drawable parts of a character: one mesh per bone, each drawn with its
// bone's world matrix (rigid skinning). Characters with the same look share
// their meshes, so a crowd is a few meshes drawn many times.
#include "engine/anim/Mannequin.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/mesh/MeshData.h"

#include <vector>

namespace eng {

class Skeleton;
class Transform;

struct BoneMesh {
    Ref<Transform> bone;
    MeshHandle mesh;
};

class CharacterMesh final : public Component {
public:
    // Adds the component to the skeleton's object, dressed in `look`.
    static CharacterMesh* Create(Skeleton& skeleton, const Mannequin& look);

    // Rebuilds the parts for a new look (a skin change in the shop).
    void SetLook(const Mannequin& look);
    const Mannequin& look() const { return look_; }

    // One entry per bone that shows something, in hierarchy order. A part whose
    // bone was destroyed reads a null bone and is skipped.
    const std::vector<BoneMesh>& parts() const { return parts_; }
    size_t triangleCount() const;

private:
    Ref<Skeleton> skeleton_;
    Mannequin look_;
    std::vector<BoneMesh> parts_;
};

}  // namespace eng
