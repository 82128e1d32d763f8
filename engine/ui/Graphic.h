#pragma once
// Base of everything a canvas draws (images, texts). A graphic builds its
// triangles in local space; the canvas pass moves them to the screen, applies
// group alpha and clipping, and batches them. Raycast targets receive pointer
// events through the EventSystem.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplies the colour; selectables set it for their pressed and disabled looks.
    Color tint{1, 1, 1, 1};

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // Pixels per local unit of the canvas above (1 outside a canvas).
    float canvasScale() const;

    virtual void Populate(UiMesh& mesh) const = 0;
    // Null draws with a plain white texture.
    virtual const Texture* texture() const { return nullptr; }
    // Point in local space (pivot at 0); the default is the whole rectangle.
    virtual bool RaycastLocal(Vec2 local) const;

protected:
    void Awake() override;
    Color DrawColor() const { return color * tint; }
};

}  // namespace eng
