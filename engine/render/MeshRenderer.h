#pragma once
// Draws a mesh with the object's world matrix. Renderers that share a mesh and
// are opaque are drawn together in one instanced call.
#include "engine/core/Component.h"
#include "engine/mesh/MeshData.h"
#include "engine/render/Material.h"

namespace eng {

class MeshRenderer final : public Component {
public:
    MeshHandle mesh;
    Material material;

    MeshRenderer() = default;
    explicit MeshRenderer(MeshHandle m, Material mat = {}) : mesh(std::move(m)), material(mat) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listSlot_ = -1;
};

}  // namespace eng
