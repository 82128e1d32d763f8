#pragma once
// The world runs the frame: it owns the scenes, the lifecycle of every object
// and component, the routines and the engine systems hooked into the frame.
// World.cpp is the one place that states the frame order.
#include "engine/core/KeptSubscriptions.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SnapshotBuffer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Scene;

// Where an engine system plugs into the frame. Overlay systems run in every frame, suspended or not, and read
// the frame's real delta (Time::realDeltaTime): what the phone draws over the game (an advert) lives there.
enum class Stage { Input, Pointer, Overlay, PhysicsStep, Tweens, Animate, Render };

struct AsyncOperation {
    int buildIndex = -1;
    bool isDone = false;
    float progress = 0;
};

class World {
public:
    struct Options {
        uint32_t seed = 1;
    };

    explicit World(Options options);
    World() : World(Options{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // One frame of `realDelta` seconds (capped at 1/3 s).
    void Frame(float realDelta);

    // A suspended world is what a phone shows behind an advert's activity: its frames run input, the pointer
    // stage, the overlay stage and rendering, and nothing of the game (no updates, routines, tweens,
    // animation, physics, scene loads) while game time stands still. A change applies from the next frame.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }
    // Whether the frame that ran last (or is running) is a suspended one.
    bool frameSuspended() const { return frameSuspended_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Moves the object's whole tree out of the active scene so loads keep it.
    void KeepAlive(GameObject& go);

    // Loads run at the end of a frame; the operation reads done afterwards.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the active scene at once (start-up, tests).
    void LoadScene(int buildIndex);

    void Destroy(GameObject& go);
    void Destroy(Component& component);
    void Destroy(GameObject& go, float delaySeconds);

    // While one of these lives, Awake/OnEnable of new objects wait; when the
    // outermost ends they run in hierarchy order.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    using SystemFn = std::function<void()>;
    // Systems of one stage run by `order`, then in the order they were added
    // (e.g. within Render: 3D scene, then UI canvases, then present).
    int AddSystem(Stage stage, SystemFn fn, int order = 0);
    // Adds the system unless one with the same key was added to this world
    // already; modules call it lazily on first use. Returns its id.
    int AddSystemOnce(const void* key, Stage stage, SystemFn fn, int order = 0);
    void RemoveSystem(int id);

    RoutineScheduler& routines() { return routines_; }
    // What components keep with Component::Keep and KeepWhileEnabled.
    KeptSubscriptions& keptSubscriptions() { return kept_; }
    // Milliseconds of the last frame: everything but rendering, and rendering. A suspended frame's simulation
    // is what ran of it (input, pointer, overlay, freeing).
    double lastSimulationMs() const { return lastSimMs_; }
    double lastRenderMs() const { return lastRenderMs_; }
    size_t pendingFreeCount() const { return graveyard_.size(); }

    // Hooks for GameObject, Component and Transform.
    void OnObjectCreated(GameObject& go);
    void OnComponentAdded(Component& c);
    void OnEnabledChanged(Component& c);
    void OnParentChanged(GameObject& go);
    void RefreshActivation(GameObject& go);

private:
    // Shared with the pass that runs it, so a system removed while it runs stays alive until it returns.
    struct System {
        int id;
        Stage stage;
        int order;
        SystemFn fn;
        const void* key = nullptr;
        bool removed = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double time;
    };
    using Callback = void (Component::*)();

    void RunSystems(Stage stage);
    void RunSuspendedFrame(float realDelta);
    std::vector<std::shared_ptr<System>>::iterator FindSystem(int id);
    void RunStarts();
    void RunList(std::vector<Component*>& list, Callback callback, uint8_t missingFlag, const char* what);
    void Invoke(Component& c, Callback callback, const char* what);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void EndKept(Component& c);
    void ActivateTree(GameObject& go, bool pendingOnly);
    void DeactivateTree(GameObject& go);
    void FlushPending();
    void KillTree(GameObject& go, std::vector<GameObject*>& killed);
    void ProcessDelayedDestroys();
    void FreeDead();
    void PruneLists();
    void ProcessSceneLoad();
    void ReplaceActiveScene(int buildIndex);
    void DestroyScene(Scene& scene);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    RoutineScheduler routines_;
    KeptSubscriptions kept_;
    std::vector<std::shared_ptr<System>> systems_;
    SnapshotBuffer<std::shared_ptr<System>> systemPass_;
    int nextSystemId_ = 1;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    bool listsChanged_ = false;
    std::vector<Ref<GameObject>> pendingActivation_;
    int buildDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Ref<GameObject>> deadComponentOwners_;
    std::vector<DelayedDestroy> delayed_;
    std::deque<std::shared_ptr<AsyncOperation>> loads_;
    double lastSimMs_ = 0, lastRenderMs_ = 0;
    bool suspended_ = false;
    bool frameSuspended_ = false;
};

// Shorthands for game code.
inline void Destroy(GameObject* go) { if (go) World::Current().Destroy(*go); }
inline void Destroy(Component* c) { if (c) World::Current().Destroy(*c); }
inline void Destroy(GameObject* go, float delaySeconds) { if (go) World::Current().Destroy(*go, delaySeconds); }
void KeepAlive(GameObject* go);

}  // namespace eng
