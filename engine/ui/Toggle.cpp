/*
 * Routes every switch through one private method, which updates the state, the graphic, the group
 * and then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // The group's active toggle refuses a notifying switch-off unless the group allows it; a
    // silent one goes through.
    if (!on && isOn_ && notify && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this) return;
    const bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    // isOn_ is already set here, so the other toggles' handlers, which run before this one's, see
    // this toggle on.
    if (on && group_) group_->NotifyToggleOn(*this, notify);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        // Joining while on turns the other members off without events.
        if (isOn_) group->NotifyToggleOn(*this, false);
    }
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace eng
