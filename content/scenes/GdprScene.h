#pragma once
// The first scene of the build list: it holds GameManager, which opens the stored scene, and the root under
// which the objects that live for the whole run are placed.
namespace eng {
class Scene;
}

namespace vorn {

class GdprScene {
public:
    static constexpr const char* kPersistentRoot = "Persistent";
    static constexpr const char* kCookieOffer = "CookieGame";

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
