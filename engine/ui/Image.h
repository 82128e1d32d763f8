#pragma once
// A sprite (or a plain rectangle without one) tinted by a colour. Filled images
// show a fraction of themselves: horizontally, vertically or as a clock sweep.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpriteHandle sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced borders are sprite pixels divided by this, in local units.
    float pixelsPerUnitMultiplier = 1;

    void Populate(UiMesh& mesh) const override;
    const Texture* texture() const override;
    // Size of the rectangle set to the sprite's pixel size.
    void SetNativeSize();
    // The rectangle actually drawn (preserveAspect fits the sprite inside).
    UiRect DrawRect() const;

private:
    void PopulateSliced(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const;
    void PopulateLinearFill(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const;
    void PopulateRadialFill(UiMesh& mesh, const UiRect& r, Vec2 uvMin, Vec2 uvMax) const;
};

}  // namespace eng
