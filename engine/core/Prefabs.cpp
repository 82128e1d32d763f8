#include "engine/core/Prefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <map>

namespace eng {
namespace {

// The transparent comparator lets lookups take a string_view without building a string.
std::map<std::string, PrefabBuilder, std::less<>>& registry() {
    static std::map<std::string, PrefabBuilder, std::less<>> r;
    return r;
}

}  // namespace

// Registering a name again replaces its builder.
void Prefabs::Register(std::string name, PrefabBuilder builder) { registry()[std::move(name)] = std::move(builder); }

bool Prefabs::Has(std::string_view name) { return registry().find(name) != registry().end(); }

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, builder] : registry()) names.push_back(name);
    return names;
}

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    return Instantiate(name, nullptr, parent);
}

GameObject* Prefabs::Instantiate(std::string_view name, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    const Pose pose{position, rotation};
    return Instantiate(name, &pose, parent);
}

// The pose is applied inside the build scope, so the new tree wakes already in place.
GameObject* Prefabs::Instantiate(std::string_view name, const Pose* pose, Transform* parent) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        // The engine knows no prefab of its own: the game's are registered by content.
        Log::Error("Unknown prefab '{}'; prefabs are registered in content/prefabs/AllPrefabs.cpp", name);
        return nullptr;
    }
    World::BuildScope scope(World::Current());
    GameObject* go = it->second(parent);
    if (go != nullptr && pose != nullptr) go->transform().SetPositionAndRotation(pose->position, pose->rotation);
    return go;
}

}  // namespace eng
