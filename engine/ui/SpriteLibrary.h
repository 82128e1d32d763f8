#pragma once
// Sprites by name. Data assets refer to icons and reticles by name; content registers a builder for each
// name once, and the first Get builds the sprite and keeps it. Builders outlive worlds, like prefabs; the
// one-warning-per-unknown-name memory starts afresh in every world.
#include "engine/ui/Sprite.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SpriteLibrary {
public:
    using Builder = std::function<SpriteHandle()>;

    // Registering a name again replaces its builder and forgets the sprite built by the old one.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // The named sprite, built on first use. Null for an unknown name (or a builder that gave nothing), with
    // one warning per name.
    static SpriteHandle Get(std::string_view name);
    // Forgets every builder and sprite (for tests of the library itself).
    static void Clear();
};

}  // namespace eng
