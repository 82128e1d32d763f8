#pragma once
// The eight scope reticles, drawn in code as white 512-pixel sprites so each scope's colour tints them. They
// are registered in the sprite library under the names the aim assets use: "Reticle_" + the aim's id name.
#include "engine/ui/Sprite.h"
#include "game/economy/ItemIds.h"

#include <string>

namespace vorn {

class Reticles {
public:
    static constexpr int kSize = 512;
    static constexpr int kCount = 8;

    static std::string SpriteName(Aim_Id id);
    // Adds every reticle to eng::SpriteLibrary; each is drawn on first use. Calling it again changes nothing.
    static void Register();
    // Draws the reticle afresh.
    static eng::SpriteHandle Build(Aim_Id id);
};

}  // namespace vorn
