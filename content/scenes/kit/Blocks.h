#pragma once
// The block: an axis-aligned box that shows, stops rays and shots, and takes part in the navigation mesh
// (its top is ground when walkable, otherwise the mesh is carved around it). Every flag can be turned off, so
// the same call makes ground, walls, posts, panels, pure obstacles (no mesh) and pure looks (no collider).
#include "content/scenes/kit/Palette.h"
#include "engine/math/Types.h"

#include <string>
#include <string_view>

namespace eng {
class GameObject;
class Scene;
class Transform;
struct MeshData;
}  // namespace eng

namespace vorn {

// Where a block's colour goes. Baked is cheapest and what most blocks use; Tint keeps the mesh white and sets
// the material, so the colour can change at run time and a transparent block blends by its alpha.
enum class BlockPaint { Baked, Tint };

struct BlockOptions {
    std::string name = "Block";
    eng::Transform* parent = nullptr;
    eng::Vec3 position{0};  // the box's centre (local to the parent)
    eng::Vec3 size{1};
    eng::Color color = Palette::kConcrete;
    std::string_view layer = "Default";
    bool walkable = false;  // its top is navigation ground
    // Static blocks never move. A non-static block carries a kinematic Rigidbody, so moving its transform moves
    // the collider with it (and game code may make it dynamic, e.g. to let it fall).
    bool isStatic = true;
    bool collider = true;    // a BoxCollider of `size`
    bool navigation = true;  // a NavMeshSource of `size`
    bool visible = true;     // a MeshRenderer of the box
    BlockPaint paint = BlockPaint::Baked;
    bool transparent = false;  // Tint only: blends by color.a, drawn after the opaque meshes
};

class Blocks {
public:
    // Creates the block in `scene` (under block.parent when set).
    static eng::GameObject* Box(eng::Scene& scene, const BlockOptions& block);
    // A mesh that only shows: floor paint, lanes, decorations; no collider, no navigation.
    static eng::GameObject* Visual(eng::Scene& scene, std::string name, eng::Transform* parent, eng::MeshData mesh,
                                   const eng::Vec3& at);
    // A flat coloured rectangle of width (x) by depth (z) lying at `at`, e.g. a painted line or lane.
    static eng::GameObject* Paint(eng::Scene& scene, std::string name, eng::Transform* parent, float width, float depth,
                                  const eng::Color& color, const eng::Vec3& at, BlockPaint paint = BlockPaint::Baked);
};

}  // namespace vorn
