/*
 * Keeps toggles in registration order and turns the others off when one of them goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& r : toggles_) {
        if (Toggle* t = r.get(); t != nullptr && t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy because a handler may register or unregister toggles during the loop.
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* t = r.get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.get() == &toggle || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Without the temporary permission, a toggle registered earlier and still on would count as
    // the active one, and Toggle::Set would refuse to switch it off.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;  // the others may switch off now
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = r.get();
        if (t == nullptr || t == &toggle || !t->isOn()) continue;
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

}  // namespace eng
