#pragma once
// The states an animator can be in, shared by every animator that uses them.
// A state plays one clip, chosen among its variants by the float parameter
// "variation" when the state is entered.
#include "engine/anim/Clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorState {
    // Leaves for `target` whenever the bool `parameter` equals `value`.
    struct Switch {
        std::string parameter;
        bool value = true;
        std::string target;
        float fadeSeconds = 0.2f;
    };

    std::string name{};
    std::vector<std::string> clips{};  // ClipLibrary names, one per variant
    // A one-shot state moves on to `next` when its clip ends ("exit time").
    std::string next{};
    float nextFadeSeconds = 0.2f;
    // A float parameter that multiplies this state's speed; unset reads as 1.
    std::string speedParameter{};
    std::vector<Switch> switches{};

    // Filled by the controller from `clips`; never empty (a missing clip is the rest pose).
    std::vector<std::shared_ptr<const Clip>> variants{};
};

class AnimatorController {
public:
    explicit AnimatorController(std::string defaultState) : defaultState_(std::move(defaultState)) {}

    // Adds or replaces the state of that name; logs clips the library lacks.
    void AddState(AnimatorState state);
    // -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    const AnimatorState& state(int index) const { return states_[static_cast<size_t>(index)]; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    const std::string& defaultState() const { return defaultState_; }

    // Every state the game's characters use: contestants, guards and the player's soldier.
    static std::shared_ptr<const AnimatorController> Humanoid();

private:
    std::string defaultState_;
    std::vector<AnimatorState> states_;
};

}  // namespace eng
