#pragma once
// A highlight ring of `color`, `width` pixels wide, around the meshes of this
// object and its children. It shows through other geometry, so a marked target
// stays visible in a crowd.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace eng {

class Outline final : public Component {
public:
    Color color{1, 1, 1, 1};
    float width = 2;  // pixels

    Color OutlineColor() const { return color; }
    void SetOutlineColor(const Color& c) { color = c; }
    float OutlineWidth() const { return width; }
    void SetOutlineWidth(float w) { width = w; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listSlot_ = -1;
};

}  // namespace eng
