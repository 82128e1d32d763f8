#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

namespace eng {
namespace {

World* gCurrent = nullptr;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

World::World(Options options) {
    if (gCurrent != nullptr) Log::Error("A second World was created; the newest one is current");
    gCurrent = this;
    Time::Reset();
    Random::Seed(options.seed);
    StaticResets::RunAll();
    persistent_ = std::make_unique<Scene>("KeepAlive", -1);
    active_ = std::make_unique<Scene>("Untitled", -1);
}

World::~World() {
    DestroyScene(*active_);
    DestroyScene(*persistent_);
    routines_.StopAll();
    FreeDead();
    kept_.Clear();
    active_.reset();
    persistent_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

World& World::Current() {
    if (gCurrent == nullptr) {
        Log::Error("No World exists; creating objects needs one");
        std::abort();
    }
    return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

// The frame, in this order and nowhere else:
//  1. input events, then UI pointer dispatch, then overlay systems (real delta)
//  2. zero or more physics steps: FixedUpdate of all, then the physics system
//     (kinematic bodies follow, step, dynamic bodies write back, triggers)
//  3. Update of all (Start runs first for components that have not started)
//  4. routines waiting on time, a frame or a condition resume
//  5. tweens   6. animators pose skeletons   7. LateUpdate of all
//  8. render   9. end-of-frame routines
// 10. deferred destruction (objects destroyed this frame are freed)
// 11. scene-load progress (a finished load swaps scenes here)
// A suspended frame (the world was suspended when it began) runs only 1, 8 and the freeing of 10, with no
// game time passing; everything else waits, as it was, for the first frame after the suspension.
void World::Frame(float realDelta) {
    frameSuspended_ = suspended_;
    if (frameSuspended_) {
        RunSuspendedFrame(realDelta);
        return;
    }
    const double begin = NowMs();
    const int steps = Time::BeginFrame(realDelta);

    RunSystems(Stage::Input);
    RunSystems(Stage::Pointer);
    RunSystems(Stage::Overlay);

    for (int i = 0; i < steps; ++i) {
        RunStarts();
        Time::BeginFixedStep();
        RunList(fixedUpdates_, &Component::FixedUpdate, Component::kNoFixedUpdate, "FixedUpdate");
        RunSystems(Stage::PhysicsStep);
        Time::EndFixedStep();
    }

    RunStarts();
    RunList(updates_, &Component::Update, Component::kNoUpdate, "Update");
    routines_.ResumeWaiting();
    RunSystems(Stage::Tweens);
    RunSystems(Stage::Animate);
    RunList(lateUpdates_, &Component::LateUpdate, Component::kNoLateUpdate, "LateUpdate");

    const double renderBegin = NowMs();
    RunSystems(Stage::Render);
    const double renderEnd = NowMs();

    routines_.ResumeEndOfFrame();
    ProcessDelayedDestroys();
    FreeDead();
    ProcessSceneLoad();

    lastRenderMs_ = renderEnd - renderBegin;
    lastSimMs_ = (NowMs() - begin) - lastRenderMs_;
}

void World::RunSuspendedFrame(float realDelta) {
    const double begin = NowMs();
    Time::BeginSuspendedFrame(realDelta);
    RunSystems(Stage::Input);
    RunSystems(Stage::Pointer);
    RunSystems(Stage::Overlay);
    const double renderBegin = NowMs();
    RunSystems(Stage::Render);
    const double renderEnd = NowMs();
    FreeDead();  // an overlay closed in this frame is freed now
    lastRenderMs_ = renderEnd - renderBegin;
    lastSimMs_ = (NowMs() - begin) - lastRenderMs_;
}

void World::RunSystems(Stage stage) {
    // A snapshot, so a system that removes itself or others (a scene loaded
    // from a trigger callback) does not make the next one skip a frame, and one
    // added during the pass first runs in the next.
    auto pass = systemPass_.Take();
    for (const auto& s : systems_) {
        if (s->stage == stage) pass.push_back(s);
    }
    for (size_t i = 0; i < pass.size(); ++i) {
        const System& system = *pass[i];
        if (system.removed) continue;  // removed by an earlier system this pass
        try {
            system.fn();
        } catch (const std::exception& e) {
            Log::Error("An engine system failed: {}", e.what());
        }
    }
}

std::vector<std::shared_ptr<World::System>>::iterator World::FindSystem(int id) {
    return std::find_if(systems_.begin(), systems_.end(), [id](const auto& s) { return s->id == id; });
}

int World::AddSystem(Stage stage, SystemFn fn, int order) {
    auto system = std::make_shared<System>(System{nextSystemId_, stage, order, std::move(fn)});
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system, [](const auto& a, const auto& b) {
        return std::pair(a->stage, a->order) < std::pair(b->stage, b->order);
    });
    systems_.insert(at, std::move(system));
    return nextSystemId_++;
}

int World::AddSystemOnce(const void* key, Stage stage, SystemFn fn, int order) {
    for (const auto& s : systems_) {
        if (s->key == key) return s->id;
    }
    const int id = AddSystem(stage, std::move(fn), order);
    (*FindSystem(id))->key = key;
    return id;
}

void World::RemoveSystem(int id) {
    const auto it = FindSystem(id);
    if (it == systems_.end()) return;
    (*it)->removed = true;
    systems_.erase(it);
}

void World::Invoke(Component& c, Callback callback, const char* what) {
    try {
        (c.*callback)();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on '{}' failed: {}", what, TypeName(typeid(c)), c.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("{} of {} on '{}' failed", what, TypeName(typeid(c)), c.gameObject().name());
    }
}

void World::RunList(std::vector<Component*>& list, Callback callback, uint8_t missingFlag, const char* what) {
    // Components that start during the pass join the list for the next frame.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c == nullptr || (c->missing_ & missingFlag) || !c->isActiveAndEnabled()) continue;
        Invoke(*c, callback, what);
    }
}

void World::RunStarts() {
    // A Start may create objects whose own Start then runs in this same pass.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (const Ref<Component>& ref : queue) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
            c->started_ = true;
            Invoke(*c, &Component::Start, "Start");
            updates_.push_back(c);
            fixedUpdates_.push_back(c);
            lateUpdates_.push_back(c);
            listsChanged_ = true;
        }
    }
}

void World::Activate(Component& c) {
    if (!c.alive()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Invoke(c, &Component::Awake, "Awake");
    }
    if (!c.isActiveAndEnabled() || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    Invoke(c, &Component::OnEnable, "OnEnable");
    if (!c.started_ && !c.startQueued_ && c.alive()) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Invoke(c, &Component::OnDisable, "OnDisable");
        if (c.kept_) kept_.EndWhileEnabled(c.id());
    }
}

void World::EndKept(Component& c) {
    if (!c.kept_) return;
    c.kept_ = false;
    kept_.EndAll(c.id());
}

void World::OnObjectCreated(GameObject& go) {
    if (buildDepth_ > 0) pendingActivation_.emplace_back(&go);
}

void World::OnComponentAdded(Component& c) {
    if (buildDepth_ > 0) return;  // the object is pending; FlushPending awakes it
    if (c.gameObject().activeInHierarchy()) Activate(c);
}

void World::OnEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled()) {
        Activate(c);
    } else {
        Deactivate(c);
    }
}

void World::OnParentChanged(GameObject& go) { RefreshActivation(go); }

// Recomputes activeInHierarchy below `go` and runs the callbacks of whatever changed.
void World::RefreshActivation(GameObject& go) {
    const bool was = go.activeInHierarchy_;
    go.RefreshActiveInHierarchy();
    if (was == go.activeInHierarchy_) return;
    if (go.activeInHierarchy_) {
        go.activeInHierarchy_ = was;
        ActivateTree(go, false);
    } else {
        go.activeInHierarchy_ = was;
        DeactivateTree(go);
    }
}

void World::ActivateTree(GameObject& go, bool pendingOnly) {
    const bool was = go.activeInHierarchy_;
    go.RefreshActiveInHierarchy();
    if (!go.alive() || !go.activeInHierarchy_) return;
    if (!was || pendingOnly) {
        if (buildDepth_ > 0) {
            pendingActivation_.emplace_back(&go);
        } else {
            for (size_t i = 0; i < go.components_.size(); ++i) Activate(*go.components_[i]);
        }
    }
    for (size_t i = 0; i < go.transform().children_.size(); ++i) {
        ActivateTree(go.transform().children_[i]->gameObject(), pendingOnly);
    }
}

void World::DeactivateTree(GameObject& go) {
    const bool was = go.activeInHierarchy_;
    go.RefreshActiveInHierarchy();
    if (!was || go.activeInHierarchy_) return;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        Deactivate(c);
        routines_.StopAllOf(c);
    }
    for (size_t i = 0; i < go.transform().children_.size(); ++i) DeactivateTree(go.transform().children_[i]->gameObject());
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ == 0) world_.FlushPending();
}

// Awake and OnEnable for everything built inside the scope, parents before
// children and siblings in order, whatever order the builder created them in.
void World::FlushPending() {
    while (!pendingActivation_.empty()) {
        std::vector<Ref<GameObject>> pending;
        pending.swap(pendingActivation_);
        std::vector<GameObject*> roots;
        for (const auto& ref : pending) {
            GameObject* go = ref.get();
            if (go == nullptr) continue;
            GameObject* top = go;
            while (top->ParentObject() != nullptr) top = top->ParentObject();
            if (std::find(roots.begin(), roots.end(), top) == roots.end()) roots.push_back(top);
        }
        const auto order = [this](GameObject* go) {
            return std::pair(&go->scene() == persistent_.get(), go->transform().GetSiblingIndex());
        };
        std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
        for (GameObject* root : roots) {
            if (root->alive()) ActivateTree(*root, true);
        }
    }
}

void World::KillTree(GameObject& go, std::vector<GameObject*>& killed) {
    if (!go.alive()) return;
    go.MarkDead();
    killed.push_back(&go);
    for (Transform* child : go.transform().children_) KillTree(child->gameObject(), killed);
}

void World::Destroy(GameObject& go) {
    if (!go.alive()) return;
    std::vector<GameObject*> killed;
    KillTree(go, killed);
    listsChanged_ = true;
    // The tree leaves the hierarchy now, so lookups no longer find it.
    Transform& t = go.transform();
    Scene& scene = go.scene();
    if (t.parent_ != nullptr) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
    } else {
        scene.RemoveRoot(&go);
    }
    for (GameObject* dead : killed) {
        for (auto& c : dead->components_) {
            c->MarkDead();
            Deactivate(*c);
            routines_.StopAllOf(*c);
        }
    }
    for (GameObject* dead : killed) {
        for (auto& c : dead->components_) {
            if (c->awoken_) Invoke(*c, &Component::OnDestroy, "OnDestroy");
            EndKept(*c);
        }
    }
    for (GameObject* dead : killed) {
        if (auto owned = dead->scene().Release(*dead)) graveyard_.push_back(std::move(owned));
    }
}

void World::Destroy(Component& c) {
    if (!c.alive()) return;
    if (&c == &c.gameObject().transform()) {
        Log::Error("The Transform of '{}' cannot be destroyed; destroy the object", c.gameObject().name());
        return;
    }
    c.MarkDead();
    listsChanged_ = true;
    Deactivate(c);
    routines_.StopAllOf(c);
    if (c.awoken_) Invoke(c, &Component::OnDestroy, "OnDestroy");
    EndKept(c);
    deadComponentOwners_.emplace_back(&c.gameObject());
}

void World::Destroy(GameObject& go, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(go);
        return;
    }
    delayed_.push_back({Ref<GameObject>(&go), Time::time() + delaySeconds});
}

void World::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    const double now = Time::time();
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!d.target) return true;
        if (d.time > now) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        if (GameObject* go = d.target.get()) Destroy(*go);
    }
}

void World::FreeDead() {
    // Pruning walks every list, so it runs only after a frame that changed them.
    // Entries whose callback turned out to be missing are skipped by RunList in
    // the meantime; only dead ones must go before their memory is freed.
    if (listsChanged_) {
        listsChanged_ = false;
        PruneLists();
    }
    for (const auto& ref : deadComponentOwners_) {
        if (GameObject* go = ref.get()) {
            std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
        }
    }
    deadComponentOwners_.clear();
    graveyard_.clear();
    routines_.Compact();
}

void World::PruneLists() {
    const auto prune = [](std::vector<Component*>& list, uint8_t flag) {
        std::erase_if(list, [flag](Component* c) { return !c->alive() || (c->missing_ & flag); });
    };
    prune(updates_, Component::kNoUpdate);
    prune(fixedUpdates_, Component::kNoFixedUpdate);
    prune(lateUpdates_, Component::kNoLateUpdate);
}

void World::KeepAlive(GameObject& go) {
    GameObject* root = &go;
    while (root->ParentObject() != nullptr) root = root->ParentObject();
    if (&root->scene() == persistent_.get()) return;
    root->scene().RemoveRoot(root);
    root->scene().MoveSubtreeTo(*root, *persistent_);
    persistent_->AddRoot(root);
}

void KeepAlive(GameObject* go) {
    if (go) World::Current().KeepAlive(*go);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    loads_.push_back(op);
    return op;
}

void World::LoadScene(int buildIndex) { ReplaceActiveScene(buildIndex); }

void World::ProcessSceneLoad() {
    if (loads_.empty()) return;
    auto op = loads_.front();
    loads_.pop_front();
    ReplaceActiveScene(op->buildIndex);
    op->progress = 1;
    op->isDone = true;
}

void World::DestroyScene(Scene& scene) {
    // OnDestroy handlers may create objects; keep going until the scene is empty.
    for (int guard = 0; guard < 16 && !scene.roots_.empty(); ++guard) {
        const std::vector<Transform*> roots = scene.roots_;
        for (Transform* root : roots) Destroy(root->gameObject());
    }
}

void World::ReplaceActiveScene(int buildIndex) {
    DestroyScene(*active_);
    FreeDead();
    active_ = std::make_unique<Scene>(SceneManager::NameOf(buildIndex), buildIndex);
    BuildScope scope(*this);
    try {
        SceneManager::Build(buildIndex, *active_);
    } catch (const std::exception& e) {
        Log::Error("Building scene {} failed: {}", buildIndex, e.what());
    }
}

}  // namespace eng
