#pragma once
// The tug of war's map variants, cycled by GameMapManager with the wins of the scene: the arena (the show's pastel
// walls behind the platforms and at their ends, rising out of a dark shaft, clear air) and the canyon (rock crags
// behind and at the ends, a mist that swallows the bottom of the gap). Both only dress the surroundings; the
// platforms, the gap and its floor are the same. Also sets the scene's fog colour and distances and its sky.
namespace eng {
class Scene;
}

namespace vorn {

class GameMapManager;

class RopeMaps {
public:
    static constexpr int kVariants = 2;

    // The parent "Maps" with the manager; the variants under its main (android) parent, none for iOS.
    static GameMapManager* Build(eng::Scene& scene);
};

}  // namespace vorn
