#pragma once
// Every template the game spawns by name, registered in one call at start-up (and by tests that load scenes).
namespace vorn {

class AllPrefabs {
public:
    static void Register();
};

}  // namespace vorn
