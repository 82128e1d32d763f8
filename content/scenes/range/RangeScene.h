#pragma once
// The shooting range, a development scene: the soldier on a tower over a field with contestants standing and
// walking at several distances, cover to shoot past, and a guard whose red laser rests on one of them. Every
// contestant may be shot; the fallen get up again, so the range never empties. M switches between the sniper
// rifle and the machine gun.
namespace eng {
class Scene;
}

namespace vorn {

class RangeScene {
public:
    static constexpr const char* kName = "range";
    static void Build(eng::Scene& scene);
};

}  // namespace vorn
