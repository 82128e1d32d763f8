#pragma once
// Clips by name, for the whole program. The humanoid clips ("Idle.0", "Run.1",
// ...) are there from the first lookup; game code adds its own at start-up.
#include "engine/anim/Clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ClipLibrary {
public:
    // Replaces a clip of the same name; states already built keep the old one.
    static void Add(std::string name, Clip clip);
    // Null for an unknown name.
    static std::shared_ptr<const Clip> Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace eng
