#pragma once
// The tweens of one World, advanced once a frame in its tween stage. Each World
// gets a fresh runner on first use; a runner left over from an older World is
// never stepped again.
#include "engine/tween/Tween.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class World;

class TweenRunner {
public:
    explicit TweenRunner(World& world) : world_(&world) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The current World's runner, created and hooked into its frame on first use.
    static TweenRunner& Current();
    // The current World's runner if it has one yet.
    static TweenRunner* Existing();

    // Adds a tween; it first advances in the next tween stage.
    Tween& Add(Tween tween);
    // Null once the tween has ended or was killed.
    Tween* Find(uint32_t id);
    void KillAll(const Object& target, bool complete);
    size_t Count() const;

    void Update();

private:
    void Compact();

    World* world_;
    // unique_ptr so a Tween stays put while its callbacks add others.
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::unordered_map<uint32_t, Tween*> byId_;
    bool updating_ = false;
};

}  // namespace eng
