/*
 * Every spawn here goes through one registration check before anything is instantiated. The typed
 * helpers build on the positioned Prefab overload, then fetch their component from the copy, so a
 * failed check reaches the caller as null.
 */
#include "content/scenes/kit/Spawn.h"

#include "content/prefabs/ContestantPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "game/characters/Gamer.h"
#include "game/characters/VornSoldier.h"

namespace vorn {

// Logs on each failed call, so asking here first and then spawning the same missing name writes
// the error twice.
bool Spawn::Available(std::string_view prefab) {
    if (eng::Prefabs::Has(prefab)) return true;
    eng::Log::Error("The scene needs the prefab '{}': register it in content/prefabs/AllPrefabs", prefab);
    return false;
}

eng::GameObject* Spawn::Prefab(std::string_view prefab, eng::Transform* parent) {
    return Available(prefab) ? eng::Instantiate(prefab, parent) : nullptr;
}

eng::GameObject* Spawn::Prefab(std::string_view prefab, const eng::Vec3& at, const eng::Quat& rotation,
                               eng::Transform* parent) {
    return Available(prefab) ? eng::Instantiate(prefab, at, rotation, parent) : nullptr;
}

Gamer* Spawn::Contestant(const eng::Vec3& at, const eng::Quat& rotation, eng::Transform* parent,
                         const ContestantLook& look) {
    eng::GameObject* go = Prefab(ContestantPrefab::kName, at, rotation, parent);
    Gamer* gamer = go != nullptr ? go->GetComponent<Gamer>() : nullptr;
    // A non-null gamer implies a non-null go, so the copy needs no check of its own.
    if (gamer != nullptr && look.Changes()) go->AddComponent<ContestantDresser>(look);
    return gamer;
}

VornSoldier* Spawn::Guard(const eng::Vec3& at, const eng::Quat& rotation, eng::Transform* parent,
                          std::string_view prefab) {
    // An unregistered name yields null; there is no fallback to the default guard.
    eng::GameObject* go = Prefab(prefab, at, rotation, parent);
    return go != nullptr ? go->GetComponent<VornSoldier>() : nullptr;
}

}  // namespace vorn
