#pragma once
// Showing and hiding the pieces a screen holds by reference: a missing piece (a screen built without it) is
// skipped rather than an error.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorn::ui {

inline void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

// The object a component sits on.
template <class C>
void ShowOwner(const eng::Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->gameObject().SetActive(shown);
}

template <class C>
bool Shown(const eng::Ref<C>& component) {
    C* c = component.get();
    return c != nullptr && c->gameObject().activeSelf();
}

}  // namespace vorn::ui
