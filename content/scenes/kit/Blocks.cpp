/*
 * Builds scene objects from boxes, planes or ready meshes. Each call creates one GameObject under
 * the given parent, places it, adds its components and returns the pointer. Box turns its option
 * flags into separate components, so a block can collide without showing or show without
 * colliding. Box and Paint share one painting helper, which decides whether the colour goes into
 * the vertices or the material.
 */
#include "content/scenes/kit/Blocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <utility>

namespace vorn {
namespace {

eng::MeshRenderer* AddMesh(eng::GameObject& go, eng::MeshData mesh) {
    return go.AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
}

// A baked colour lives in the vertices; a tint keeps them white and colours the material. `make` builds the
// mesh in a given colour.
template <class MakeMesh>
void AddPaintedMesh(eng::GameObject& go, MakeMesh make, const eng::Color& color, BlockPaint paint, bool transparent) {
    if (paint == BlockPaint::Baked) {
        AddMesh(go, make(color));
        return;
    }
    // White vertices leave the material colour as the only source of colour. The transparent flag
    // is read on this path alone, so a baked block ignores it.
    eng::MeshRenderer* renderer = AddMesh(go, make(eng::Color(1)));
    renderer->material.color = color;
    renderer->material.transparent = transparent;
}

}  // namespace

// Collider, navigation source and mesh all take block.size and leave the transform's scale alone,
// so changing the size later means updating each of them.
eng::GameObject* Blocks::Box(eng::Scene& scene, const BlockOptions& block) {
    eng::GameObject* go = scene.CreateGameObject(block.name, block.parent);
    go->transform().SetPosition(block.position);
    go->SetLayer(eng::LayerMask::NameToLayer(block.layer));
    if (!block.isStatic) go->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    if (block.collider) go->AddComponent<eng::BoxCollider>()->SetSize(block.size);
    if (block.navigation) go->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), block.size, block.walkable);
    if (block.visible) {
        const auto box = [&](const eng::Color& c) { return eng::Primitives::Box(block.size, c); };
        AddPaintedMesh(*go, box, block.color, block.paint, block.transparent);
    }
    return go;
}

// The mesh is taken by value and moved into the renderer, so a caller can hand over a temporary
// without a copy.
eng::GameObject* Blocks::Visual(eng::Scene& scene, std::string name, eng::Transform* parent, eng::MeshData mesh,
                                const eng::Vec3& at) {
    eng::GameObject* go = scene.CreateGameObject(std::move(name), parent);
    go->transform().SetPosition(at);
    AddMesh(*go, std::move(mesh));
    return go;
}

eng::GameObject* Blocks::Paint(eng::Scene& scene, std::string name, eng::Transform* parent, float width, float depth,
                               const eng::Color& color, const eng::Vec3& at, BlockPaint paint) {
    eng::GameObject* go = scene.CreateGameObject(std::move(name), parent);
    go->transform().SetPosition(at);
    const auto plane = [&](const eng::Color& c) { return eng::Primitives::Plane(width, depth, c); };
    // Floor paint is passed as opaque, so an alpha below 1 in the colour does not turn on
    // blending, even with Tint.
    AddPaintedMesh(*go, plane, color, paint, false);
    return go;
}

}  // namespace vorn
