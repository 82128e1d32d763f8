/*
 * Keeps a graphic's tint in step with the control's state. The tint is recomputed on press,
 * release and enable and again in every LateUpdate, so changes to the public fields or to a
 * CanvasGroup above appear without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* go = &gameObject(); go != nullptr; go = go->ParentObject()) {
        const auto* group = go->GetComponent<CanvasGroup>();
        if (group != nullptr && group->enabled() && !group->interactable) return false;
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Does not ask IsInteractable, so a control disabled in mid-press still loses its pressed state.
void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != 0) return;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

// No release may arrive while disabled, so the press is dropped here and the graphic returns to an
// untinted white.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->tint = Color(1);
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace eng
