#pragma once
// The glass bridge's map variants, cycled by GameMapManager with the wins of the scene: the hall (pastel walls
// rising out of the drop, clear air) and the chasm (rock on both sides, a mist that swallows the floor). Both
// only dress the sides; the bridge, the platforms and the floor of the drop are the same. Also sets the scene's
// light, fog colour and distances and sky.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn {

class GameMapManager;

class BridgeMaps {
public:
    static constexpr int kVariants = 2;

    // The parent "Maps" with the manager; the variants under its main (android) parent, none for iOS.
    static GameMapManager* Build(eng::Scene& scene);
};

}  // namespace vorn
