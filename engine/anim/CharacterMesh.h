#pragma once
// The drawable parts of a character: one mesh per bone, each drawn with its
// bone's world matrix (rigid skinning), and the digits of its number laid on
// the chest. Characters with the same look share their meshes and every
// number shares the ten digit meshes, so a crowd is a few meshes drawn many
// times. The enabled ones are listed (All) so the renderer never walks the
// scene to find them.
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
    Mat4 offset{1.0f};       // from the mesh's space to the bone's (identity but for decals)
    Color tint{1, 1, 1, 1};  // multiplies the vertex colours
    // Above 0: a flat decal this tall (metres) lying on another part, a digit
    // say. It adds nothing to the silhouette, so outlines leave it out, and
    // the renderer skips it once it is too small on screen to read.
    float decal = 0;
};

class CharacterMesh final : public Component {
public:
    // Adds the component to the skeleton's object, dressed in `look`.
    static CharacterMesh* Create(Skeleton& skeleton, const Mannequin& look);
    // The enabled characters on active objects, in no particular order.
    static const std::vector<CharacterMesh*>& All();

    // Rebuilds the parts for a new look (a skin change in the shop).
    void SetLook(const Mannequin& look);
    const Mannequin& look() const { return look_; }

    // One entry per bone that shows something, in hierarchy order, then the
    // decals. A part whose bone was destroyed reads a null bone and is skipped.
    const std::vector<BoneMesh>& parts() const { return parts_; }
    size_t triangleCount() const;
    // How far any part reaches from its own bone's joint (metres, bone space):
    // a sphere around the joints grown by this holds the whole figure in any pose.
    float reach() const { return reach_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Skeleton> skeleton_;
    Mannequin look_;
    std::vector<BoneMesh> parts_;
    float reach_ = 0;
    int listSlot_ = -1;
};

}  // namespace eng
