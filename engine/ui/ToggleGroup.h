#pragma once
// Toggles of which at most one is on (exactly one unless allowSwitchOff).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);

    // Called by Toggle.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
