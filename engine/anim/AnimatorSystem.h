#pragma once
// The animators of one World, evaluated once a frame in its animation stage
// (after routines and tweens, before LateUpdate) with scaled time. Each World
// gets a fresh system on first use; one left over from an older World is never
// stepped again.
#include <cstddef>
#include <vector>

namespace eng {

class Animator;
class World;

class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world) : world_(&world) {}
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // The current World's system, created and hooked into its frame on first use.
    static AnimatorSystem& Current();
    static AnimatorSystem* Existing();

    // Enabled animators register themselves; disabled ones leave.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t count() const;

    void Update(float deltaTime);

private:
    void Compact();

    World* world_;
    std::vector<Animator*> animators_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace eng
