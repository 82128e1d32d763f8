#include "engine/anim/CharacterMesh.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Static.h"

#include <string>
#include <unordered_map>

namespace eng {
namespace {

// Meshes live as long as some character uses them; the cache only finds them.
using MeshCache = std::unordered_map<std::string, std::weak_ptr<const MeshData>>;

Static<MeshCache>& cache() {
    static Static<MeshCache> c;
    return c;
}

MeshHandle MeshFor(const Mannequin& look, Bone bone) {
    const std::string key = look.MeshKey(bone);
    std::weak_ptr<const MeshData>& slot = cache().get()[key];
    if (MeshHandle live = slot.lock()) return live;
    MeshData built = look.BuildBone(bone);
    if (built.indices.empty()) return nullptr;
    auto handle = std::make_shared<const MeshData>(std::move(built));
    slot = handle;
    return handle;
}

}  // namespace

CharacterMesh* CharacterMesh::Create(Skeleton& skeleton, const Mannequin& look) {
    auto* mesh = skeleton.gameObject().AddComponent<CharacterMesh>();
    mesh->skeleton_ = &skeleton;
    mesh->SetLook(look);
    return mesh;
}

void CharacterMesh::SetLook(const Mannequin& look) {
    look_ = look;
    parts_.clear();
    Skeleton* skeleton = skeleton_.get();
    if (skeleton == nullptr) return;
    for (int i = 0; i < kBoneCount; ++i) {
        const Bone bone = Bones::At(i);
        if (MeshHandle mesh = MeshFor(look, bone)) parts_.push_back({skeleton->bone(bone), std::move(mesh)});
    }
}

size_t CharacterMesh::triangleCount() const {
    size_t total = 0;
    for (const BoneMesh& part : parts_) total += part.mesh->triangleCount();
    return total;
}

}  // namespace eng
