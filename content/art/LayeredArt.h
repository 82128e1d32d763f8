#pragma once
// Pictures painted from shapes: each layer is a signed-distance shape in one colour, later layers over earlier
// ones, every pixel anti-aliased along the shapes' edges.
#include "engine/math/Types.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <vector>

namespace vorn {

struct ArtLayer {
    eng::SpriteFactory::Sdf shape;
    eng::Color color;
};

class LayeredArt {
public:
    // A width x height texture, transparent where no layer covers it.
    static std::shared_ptr<eng::Texture> Paint(int width, int height, const std::vector<ArtLayer>& layers);
};

}  // namespace vorn
