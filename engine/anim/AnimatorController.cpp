/*
 * Turns constant rows of state data into a table of animator states addressed by index. Each
 * state's clip names are resolved to clip pointers as the state is added, so playback needs no
 * library lookups and a clip registered later under the same name does not reach it. The humanoid
 * table is built once, on the first request, and the same read-only instance is then handed to
 * every caller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ClipLibrary.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

void AnimatorController::AddState(AnimatorState state) {
    // Variants passed in by the caller are dropped; only `clips` decides what the state plays. A
    // missing clip is skipped, so the variants after it move down one place.
    state.variants.clear();
    for (const std::string& clipName : state.clips) {
        if (auto clip = ClipLibrary::Find(clipName)) {
            state.variants.push_back(std::move(clip));
        } else {
            Log::Error("Animator state \"{}\": no clip \"{}\"", state.name, clipName);
        }
    }
    // With no clip found, a looping one-second rest pose stands in, which keeps `variants`
    // non-empty for whoever picks from it.
    if (state.variants.empty()) state.variants.push_back(std::make_shared<const Clip>(Clip::Still(1, true, Pose())));
    const int existing = IndexOf(state.name);
    // Replacing in place keeps the index of this and all other states valid. The lookup has to
    // come before the move, which takes the name away.
    if (existing >= 0) {
        states_[static_cast<size_t>(existing)] = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
}

int AnimatorController::IndexOf(std::string_view name) const {
    const auto it =
        std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == states_.end() ? -1 : static_cast<int>(it - states_.begin());
}

namespace {

std::vector<std::string> Variants(const std::string& state, int count) {
    std::vector<std::string> names;
    // Variants("Idle", 3) gives "Idle.0", "Idle.1" and "Idle.2", the form under which
    // HumanoidClips registers its clips.
    for (int i = 0; i < count; ++i) names.push_back(state + "." + std::to_string(i));
    return names;
}

struct StateRow {
    const char* name;
    int variants;
    const char* next;  // "" for looped states and one-shots that hold their last pose
    const char* speedParameter;
};

// The guard's aiming pose is a bool rather than a state the game cross-fades to,
// so Idle and Aim switch on "isAiming"; a shot falls back to the aim.
constexpr StateRow kHumanoid[] = {
    {"Idle", 3, "", ""},     {"Run", 2, "", ""},
    {"Walk", 1, "", ""},     {"Stop", 3, "", ""},
    {"Jump", 1, "Idle", ""}, {"JumpFall", 1, "", ""},
    {"Land", 1, "Idle", ""}, {"Fire", 1, "Aim", ""},
    {"Crouch", 1, "", ""},   {"PlayMarble", 2, "Crouch", ""},
    {"Dance", 5, "", ""},    {"Cry", 2, "", ""},
    {"Sad", 1, "", ""},      {"CarveSugar", 1, "", ""},
    {"Pull", 1, "", ""},     {"Reload", 1, "Idle", "reloadSpeed"},
    {"Aim", 1, "", ""},
};

AnimatorController BuildHumanoid() {
    AnimatorController controller("Idle");
    for (const StateRow& row : kHumanoid) {
        AnimatorState state;
        state.name = row.name;
        state.clips = Variants(row.name, row.variants);
        state.next = row.next;
        state.speedParameter = row.speedParameter;
        if (state.name == "Idle") state.switches.push_back({"isAiming", true, "Aim", 0.2f});
        if (state.name == "Aim") state.switches.push_back({"isAiming", false, "Idle", 0.25f});
        controller.AddState(std::move(state));
    }
    return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Humanoid() {
    static const auto humanoid = std::make_shared<const AnimatorController>(BuildHumanoid());
    return humanoid;
}

}  // namespace eng
