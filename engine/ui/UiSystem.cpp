/*
 * Holds the registered canvases and runs the passes over the active root ones, lowest sorting
 * order first. In the pointer stage each tree is laid out top-down, every object handing its size
 * and pivot to its children, and only then are the frame's pointer events processed. The render
 * stage hands over to the UI renderer. ForEachGraphic walks the same roots, carrying opacity,
 * raycast blocking and the mask clip down the hierarchy and giving them to the visitor with each
 * enabled graphic.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/SnapshotBuffer.h"
#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

namespace eng {
namespace {

// An entry can turn null while still listed: CollectRoots skips it, and the next Unregister sweeps
// it out.
Static<std::vector<Ref<Canvas>>> gCanvases;
Static<SnapshotBuffer<Canvas*>> gRootPasses;

using RootCanvases = SnapshotBuffer<Canvas*>::Scope;

// Enabled root canvases, lowest sorting order first (drawn first), canvases of one order as registered.
void CollectRoots(RootCanvases& out) {
    for (const Ref<Canvas>& r : gCanvases.get()) {
        Canvas* c = r.get();
        if (c == nullptr || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion keeps equal orders stable without the temporary buffer a library stable sort takes.
        out.push_back(c);
        // The test is strict, so a newcomer stops behind its equals: with orders 0, 5, 5 in place,
        // a new 0 moves past both fives and lands after the first 0.
        for (size_t i = out.size() - 1; i > 0 && out[i - 1]->sortingOrder > out[i]->sortingOrder; --i) {
            std::swap(out[i - 1], out[i]);
        }
    }
}

// Passed by value down the walk, so what a group or mask changes reaches its own object and the
// descendants but not the siblings. clip has a meaning only while clipped is true.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;
};

void Walk(const GameObject& go, WalkState state, const std::function<void(const UiSystem::Visit&)>& visit) {
    if (!go.activeInHierarchy()) return;
    // Groups and masks are folded in before any graphic is visited, so a mask listed after a
    // graphic on the same object still clips it. Alphas multiply: a 0.5 group inside another 0.5
    // group gives 0.25.
    for (const auto& c : go.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (dynamic_cast<const RectMask*>(c.get()) != nullptr) {
            const UiRect r = RectTransform::Of(const_cast<GameObject&>(go)).screenRect();
            // The first mask replaces the default clip, since intersecting with that zero-sized
            // rectangle would leave nothing visible. Nested masks can only shrink the area.
            state.clip = state.clipped ? state.clip.Intersect(r) : r;
            state.clipped = true;
        }
    }
    for (const auto& c : go.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) visit({*g, state.alpha, state.blocksRaycasts, state.clipped, state.clip});
    }
    // Children come after their parent's own graphics, so they are drawn on top of it.
    for (int i = 0, n = go.ChildCount(); i < n; ++i) Walk(*go.ChildObject(i), state, visit);
}

// Parents first, so each object syncs against its parent's final size.
void Layout(GameObject& go, Vec2 parentSize, Vec2 parentPivot) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt == nullptr) return;  // below a plain object nothing is laid out
    Vec2 size = rt->RefreshIn(parentSize, parentPivot);
    for (const auto& c : go.components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c.get());
        if (group != nullptr && c->alive() && c->enabled()) {
            group->Apply();
            size = rt->RefreshIn(parentSize, parentPivot);  // fitting may have resized it
        }
    }
    for (int i = 0, n = go.ChildCount(); i < n; ++i) Layout(*go.ChildObject(i), size, rt->pivot());
}

}  // namespace

void UiSystem::Install() {
    // The addresses of these keys, not their equal values, tell the two systems apart, which lets
    // Register call Install for every canvas.
    static const int pointerKey = 0, renderKey = 0;
    Input::Install();
    World& world = World::Current();
    world.AddSystemOnce(&pointerKey, Stage::Pointer, [] {
        UpdateLayout();
        EventSystem::Process(Input::FramePointerEvents());
    }, SystemOrder::Pointer::kUi);
    world.AddSystemOnce(&renderKey, Stage::Render, [] { UiRenderer::DrawAll(); }, SystemOrder::Render::kUiCanvases);
}

void UiSystem::Register(Canvas& canvas) {
    Install();
    auto& list = gCanvases.get();
    // Registering a canvas twice keeps its first place, which decides the draw order among equal
    // sorting orders.
    if (std::find(list.begin(), list.end(), Ref<Canvas>(&canvas)) == list.end()) list.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(gCanvases.get(), [&](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
}

void UiSystem::UpdateLayout() {
    RootCanvases roots = gRootPasses->Take();
    CollectRoots(roots);
    for (size_t r = 0; r < roots.size(); ++r) {
        Canvas* c = roots[r];
        c->Refresh();
        // The canvas object's own layout groups run here because Layout starts at its children.
        for (const auto& comp : c->gameObject().components()) {
            if (auto* group = dynamic_cast<LayoutGroup*>(comp.get()); group != nullptr && comp->enabled()) group->Apply();
        }
        RectTransform& root = c->rectTransform();
        for (int i = 0, n = c->gameObject().ChildCount(); i < n; ++i) {
            Layout(*c->gameObject().ChildObject(i), root.size(), root.pivot());
        }
    }
}

void UiSystem::ForEachGraphic(const std::function<void(const Visit&)>& visit) {
    RootCanvases roots = gRootPasses->Take();
    CollectRoots(roots);
    for (size_t r = 0; r < roots.size(); ++r) Walk(roots[r]->gameObject(), WalkState{}, visit);
}

void UiSystem::SetCanvasFrame(RectTransform& rt, Vec2 size) {
    rt.anchorMin_ = rt.anchorMax_ = rt.pivot_ = Vec2(0.5f);
    rt.sizeDelta_ = size;
    rt.canvasDriven_ = true;
}

}  // namespace eng
