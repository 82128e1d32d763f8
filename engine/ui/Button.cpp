/*
 * Runs onClick for clicks of button 0 while interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
