#pragma once
// The menu's icons, drawn in code like every other sprite of the game (white, tinted by their images): the
// settings gear, the check mark, the back chevron, the play triangle, a blood drop and a music note for the two
// options, the guards' three mask shapes for the title, and a soft shade that keeps text readable over the level.
#include "engine/ui/Sprite.h"

namespace vorn {

class MenuIcons {
public:
    static constexpr int kIconSize = 128;  // texture pixels; drawn at up to ~130 reference units

    static eng::SpriteHandle Gear();
    static eng::SpriteHandle Tick();
    static eng::SpriteHandle Back();
    static eng::SpriteHandle Play();
    static eng::SpriteHandle Drop();
    static eng::SpriteHandle Note();
    static eng::SpriteHandle CircleMask();
    static eng::SpriteHandle TriangleMask();
    static eng::SpriteHandle SquareMask();
    // A vertical fall-off from opaque at one end to clear at the other; stretch it over an edge of the screen.
    static eng::SpriteHandle Shade(bool opaqueAtTop);
};

}  // namespace vorn
