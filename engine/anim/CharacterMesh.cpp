#include "engine/anim/CharacterMesh.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Static.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace eng {
namespace {

// Meshes live as long as some character uses them; the caches only find them.
// By look: a bone's MeshKey to its mesh and tint. By content: looks that differ
// only where a bone does not show (another hair colour, for the feet) share it.
struct Dressed {
    std::weak_ptr<const MeshData> mesh;
    Color tint;
};
struct Caches {
    std::unordered_map<std::string, Dressed> byKey;
    std::unordered_multimap<uint64_t, std::weak_ptr<const MeshData>> byContent;
};

Static<Caches>& caches() {
    static Static<Caches> c;
    return c;
}

// Enabled characters; each knows its index, so removal swaps with the last.
Static<std::vector<CharacterMesh*>>& live() {
    static Static<std::vector<CharacterMesh*>> list;
    return list;
}

uint64_t Fnv(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

bool SameContent(const MeshData& a, const MeshData& b) {
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), [](const Vertex& x, const Vertex& y) {
               return x.position == y.position && x.normal == y.normal && x.color == y.color;
           });
}

// A mesh of one colour is kept white and tinted per instance, so one mesh
// serves every palette (hands and necks of every skin tone).
Color TakeSingleColour(MeshData& m) {
    const Color first = m.vertices.front().color;
    for (const Vertex& v : m.vertices) {
        if (v.color != first) return Color(1);
    }
    m.SetColor(Color(1));
    return first;
}

MeshHandle Share(MeshData built) {
    static_assert(sizeof(Vertex) == 10 * sizeof(float), "vertices hash as plain floats");
    uint64_t h = Fnv(14695981039346656037ull, built.vertices.data(), built.vertices.size() * sizeof(Vertex));
    h = Fnv(h, built.indices.data(), built.indices.size() * sizeof(uint32_t));
    auto& byContent = caches().get().byContent;
    auto [first, last] = byContent.equal_range(h);
    for (auto it = first; it != last; ++it) {
        if (MeshHandle alive = it->second.lock(); alive && SameContent(*alive, built)) return alive;
    }
    auto handle = std::make_shared<const MeshData>(std::move(built));
    for (auto it = first; it != last; ++it) {
        if (it->second.expired()) {
            it->second = handle;
            return handle;
        }
    }
    byContent.emplace(h, handle);
    return handle;
}

struct Part {
    MeshHandle mesh;  // null when the bone shows nothing
    Color tint{1};
};

template <class Build>
Part Dress(const std::string& key, Build&& build) {
    Dressed& slot = caches().get().byKey[key];
    if (MeshHandle alive = slot.mesh.lock()) return {alive, slot.tint};
    MeshData built = build();
    if (built.indices.empty()) return {};
    const Color tint = TakeSingleColour(built);
    MeshHandle mesh = Share(std::move(built));
    slot = Dressed{mesh, tint};
    return {mesh, tint};
}

// The farthest point of `part` from its bone's joint.
float ReachOf(const BoneMesh& part) {
    Vec3 lo, hi;
    part.mesh->Bounds(lo, hi);
    float reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        reach = std::max(reach, glm::length(Vec3(part.offset * Vec4(p, 1))));
    }
    return reach;
}

}  // namespace

CharacterMesh* CharacterMesh::Create(Skeleton& skeleton, const Mannequin& look) {
    auto* mesh = skeleton.gameObject().AddComponent<CharacterMesh>();
    mesh->skeleton_ = &skeleton;
    mesh->SetLook(look);
    return mesh;
}

const std::vector<CharacterMesh*>& CharacterMesh::All() { return live().get(); }

void CharacterMesh::OnEnable() {
    std::vector<CharacterMesh*>& list = live().get();
    if (listSlot_ >= 0) return;
    listSlot_ = static_cast<int>(list.size());
    list.push_back(this);
}

void CharacterMesh::OnDisable() {
    std::vector<CharacterMesh*>& list = live().get();
    const auto at = static_cast<size_t>(listSlot_);
    // A slot from before the list was last reset (a new world) is simply dropped.
    if (listSlot_ >= 0 && at < list.size() && list[at] == this) {
        list[at] = list.back();
        list[at]->listSlot_ = listSlot_;
        list.pop_back();
    }
    listSlot_ = -1;
}

void CharacterMesh::SetLook(const Mannequin& look) {
    look_ = look;
    parts_.clear();
    reach_ = 0;
    Skeleton* skeleton = skeleton_.get();
    if (skeleton == nullptr) return;
    for (int i = 0; i < kBoneCount; ++i) {
        const Bone bone = Bones::At(i);
        Part part = Dress(look.MeshKey(bone), [&] { return look.BuildBone(bone); });
        if (part.mesh) parts_.push_back({skeleton->bone(bone), std::move(part.mesh), Mat4(1.0f), part.tint});
    }
    for (const NumberDigit& d : look.NumberDigits()) {
        Part digit = Dress("digit" + std::to_string(d.digit), [&] { return Mannequin::BuildDigit(d.digit); });
        if (digit.mesh) {
            parts_.push_back(
                {skeleton->bone(Bone::Chest), std::move(digit.mesh), d.offset, look.palette.trim, d.height});
        }
    }
    for (const BoneMesh& part : parts_) reach_ = std::max(reach_, ReachOf(part));
}

size_t CharacterMesh::triangleCount() const {
    size_t total = 0;
    for (const BoneMesh& part : parts_) total += part.mesh->triangleCount();
    return total;
}

}  // namespace eng
