#pragma once
// The humanoid clips every character state plays, written as pose functions of
// normalised time and baked. Names are "<State>.<variant>", e.g. "Dance.3".
#include "engine/anim/Clip.h"

#include <functional>
#include <string>

namespace eng::HumanoidClips {

using AddFn = std::function<void(std::string name, Clip clip)>;

// Calls `add` once per clip.
void Register(const AddFn& add);

}  // namespace eng::HumanoidClips
