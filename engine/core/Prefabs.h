#pragma once
// Named templates: a prefab is a function that builds an object tree. Spawning
// a copy of a template is one call, and the copy wakes like a loaded object.
#include "engine/math/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Transform;

using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

class Prefabs {
public:
    static void Register(std::string name, PrefabBuilder builder);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Builds the prefab under `parent`, then runs Awake/OnEnable of the new tree
    // (at once, or when the enclosing scene build ends). Null, with an error
    // logged that says where prefabs are registered, for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const Vec3& position, const Quat& rotation,
                                   Transform* parent = nullptr);

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    static GameObject* Instantiate(std::string_view name, const Pose* pose, Transform* parent);
};

inline GameObject* Instantiate(std::string_view name, Transform* parent = nullptr) {
    return Prefabs::Instantiate(name, parent);
}
inline GameObject* Instantiate(std::string_view name, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return Prefabs::Instantiate(name, position, rotation, parent);
}

}  // namespace eng
