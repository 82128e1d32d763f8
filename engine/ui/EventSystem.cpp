/*
 * Turns a batch of pointer events into calls on UI handler components. A down event creates a
 * Press and fixes which objects will receive its later events, wherever the pointer goes. Moves
 * update the presses of that pointer, and an up event removes its press before finishing it.
 * Handlers may deactivate or destroy objects at any point, so targets are held as Refs and checked
 * again between steps. The press code and the public queries share one raycast, ForEachHit.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SnapshotBuffer.h"
#include "engine/core/Static.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <map>
#include <typeinfo>

namespace eng {
namespace {

// One held button of one pointer, from down to up. Positions and threshold are in screen pixels.
struct Press {
    Vec2 pressPosition{0, 0};
    Vec2 lastPosition{0, 0};
    float threshold = 0;
    bool dragging = false;
    Ref<GameObject> pressed;
    Ref<GameObject> down, click, drag;  // the objects that handle each kind
};

// A position stays after release, so IsPointerOverGameObject can answer while nothing is held.
struct State {
    std::map<int, Press> presses;  // by pointer id and button
    std::map<int, Vec2> positions;
};

Static<State> gState;
// The handlers one Send reaches, taken before any runs: a handler may add or remove components.
Static<SnapshotBuffer<Ref<Component>>> gHandlerPasses;

// Packs both numbers into one key: pointer 2 with button 1 gives 17, and 17 / 8 gives the pointer
// back. This needs buttons from 0 to 7 and pointer ids that are not negative.
int KeyOf(int pointerId, int button) { return pointerId * 8 + button; }

template <class I>
bool Handles(const GameObject& go) {
    for (const auto& c : go.components()) {
        // A disabled component does not count, so FindHandler carries on to the ancestors.
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (; go != nullptr; go = go->ParentObject()) {
        if (Handles<I>(*go)) return go;
    }
    return nullptr;
}

bool Usable(const Ref<GameObject>& r) {
    const GameObject* go = r.get();
    return go != nullptr && go->activeInHierarchy();
}

// Every enabled handler of I on the target object, in component order.
template <class I, class Fn>
void Send(const Ref<GameObject>& target, Fn fn) {
    if (!Usable(target)) return;
    auto handlers = gHandlerPasses->Take();
    for (const auto& c : target->components()) {
        // The enabled state is left out here and tested just before each call, because an earlier
        // handler in the same pass can change it.
        if (c->alive() && dynamic_cast<I*>(c.get()) != nullptr) handlers.push_back(Ref<Component>(c.get()));
    }
    for (size_t i = 0; i < handlers.size(); ++i) {
        Component* c = handlers[i].get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        // A handler that throws a standard exception is logged and the remaining handlers still
        // run.
        try {
            fn(*dynamic_cast<I*>(c));
        } catch (const std::exception& e) {
            Log::Error("A pointer handler of {} on '{}' failed: {}", TypeName(typeid(*c)), c->gameObject().name(), e.what());
        }
    }
}

PointerEventData DataOf(const Press& p, const PointerEvent& e, Vec2 delta) {
    PointerEventData d;
    d.position = e.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.button = e.button;
    d.pointerId = e.pointerId;
    d.dragging = p.dragging;
    d.pointerPress = p.pressed;
    return d;
}

// A target whose object was deactivated since the press is dropped for good.
void ForgetInactive(Press& p) {
    // Clearing the Ref, rather than skipping it once, keeps an object that is reactivated later
    // from rejoining this press.
    for (Ref<GameObject>* r : {&p.down, &p.click, &p.drag}) {
        if (*r && !Usable(*r)) *r = nullptr;
    }
    if (!p.drag) p.dragging = false;
}

void OnDown(const PointerEvent& e) {
    auto [it, added] = gState->presses.try_emplace(KeyOf(e.pointerId, e.button));
    if (!added) return;  // already held: a repeated down changes nothing
    Press& p = it->second;
    p.pressPosition = p.lastPosition = e.position;
    GameObject* hit = EventSystem::RaycastTop(e.position);
    // The press is already stored at this point, so a press on nothing still counts as held until
    // its up event.
    if (hit == nullptr) return;
    p.down = FindHandler<IPointerDownHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    const Canvas* canvas = RectTransform::Of(*hit).canvas();
    // With a canvas scale of 1.5 the 10 reference pixels become 15 screen pixels.
    p.threshold = EventSystem::kDragThresholdReference * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    // Prefers the object that handles the down, then the one that handles the click, then the hit
    // object itself.
    p.pressed = p.down ? p.down : p.click ? p.click : Ref<GameObject>(hit);
    const PointerEventData d = DataOf(p, e, Vec2(0));
    Send<IPointerDownHandler>(p.down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void OnMove(Press& p, const PointerEvent& e) {
    const Vec2 delta = e.position - p.lastPosition;
    p.lastPosition = e.position;
    // Measures the straight distance from the press point, not the path travelled. Once set,
    // dragging stays on even if the pointer comes back.
    if (!p.dragging && p.drag && glm::length(e.position - p.pressPosition) > p.threshold) {
        p.dragging = true;
        const PointerEventData d = DataOf(p, e, delta);
        Send<IBeginDragHandler>(p.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that begins a drag also sends its first OnDrag, with the same delta. A move without
    // any displacement sends none.
    if (p.dragging && delta != Vec2(0)) {
        const PointerEventData d = DataOf(p, e, delta);
        Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void OnUp(const PointerEvent& e) {
    auto it = gState->presses.find(KeyOf(e.pointerId, e.button));
    if (it == gState->presses.end()) return;
    // Copied and erased before any handler runs, so IsPressed is already false inside them.
    Press p = it->second;
    gState->presses.erase(it);
    ForgetInactive(p);
    // The release may be at a position no move reported, so it is handled as a move first and can
    // begin or advance a drag. Those handlers can deactivate targets, hence the second
    // ForgetInactive.
    OnMove(p, e);
    ForgetInactive(p);
    const PointerEventData d = DataOf(p, e, Vec2(0));
    Send<IPointerUpHandler>(p.down, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The release has to resolve to the same click handler as the press, so sliding between two
    // children of one button still clicks. Usable comes first because OnPointerUp may have
    // deactivated the object, and it also keeps two nulls from comparing as a match.
    if (!p.dragging && Usable(p.click) && FindHandler<IPointerClickHandler>(EventSystem::RaycastTop(e.position)) == p.click.get()) {
        Send<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (p.dragging) Send<IEndDragHandler>(p.drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace

namespace {

// Calls `hit` for every raycast target under the point, in draw order (the last one is on top).
template <class Fn>
void ForEachHit(Vec2 screen, Fn hit) {
    UiSystem::ForEachGraphic([&](const UiSystem::Visit& v) {
        if (!v.graphic.raycastTarget || !v.blocksRaycasts) return;
        // The clip is tested in screen space, before the cost of inverting a matrix.
        if (v.clipped && !v.clip.Contains(screen)) return;
        RectTransform& rt = v.graphic.rectTransform();
        // The layout pass is done, so the matrix is current.
        const Vec2 local(glm::inverse(rt.transform().localToWorldMatrix()) * Vec4(screen, 0, 1));
        if (v.graphic.RaycastLocal(local)) hit(v.graphic);
    });
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> hits;
    ForEachHit(screen, [&](Graphic& g) {
        const Canvas* c = g.rectTransform().canvas();
        hits.push_back({&g.gameObject(), &g, c != nullptr ? c->sortingOrder : 0});
    });
    return {hits.rbegin(), hits.rend()};  // drawn last is on top
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    // Every press asks this, so it keeps only the latest hit instead of listing them all.
    GameObject* top = nullptr;
    // Each hit overwrites the previous one, so the last drawn remains.
    ForEachHit(screen, [&](Graphic& g) { top = &g.gameObject(); });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const auto it = gState->positions.find(pointerId);
    // A pointer that has sent no event yet has no position and is over nothing.
    return it != gState->positions.end() && RaycastTop(it->second) != nullptr;
}

bool EventSystem::IsPressed(int pointerId, int button) { return gState->presses.count(KeyOf(pointerId, button)) > 0; }

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    // Runs even when there are no events, so an object found inactive now loses its press although
    // it may be active again by the next event.
    for (auto& [key, press] : gState->presses) ForgetInactive(press);
    for (const PointerEvent& e : events) {
        gState->positions[e.pointerId] = e.position;
        switch (e.type) {
            case PointerEvent::Type::Down: OnDown(e); break;
            case PointerEvent::Type::Up: OnUp(e); break;
            case PointerEvent::Type::Move:
                for (auto& [key, press] : gState->presses) {
                    if (key / 8 != e.pointerId) continue;
                    // Repeated for each press because the handlers of the previous one may have
                    // deactivated its targets. Handlers run inside this loop, so they must not
                    // call Process, which could erase the entry being visited.
                    ForgetInactive(press);
                    OnMove(press, e);
                }
                break;
        }
    }
}

}  // namespace eng
