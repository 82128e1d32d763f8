/*
 * Links a graphic to its RectTransform and canvas, and hit-tests points against its whole
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

float Graphic::canvasScale() const {
    const Canvas* c = canvas();
    // Outside a canvas one unit counts as one pixel.
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

bool Graphic::RaycastLocal(Vec2 local) const { return rectTransform().rect().Contains(local); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace eng
