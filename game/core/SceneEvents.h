#pragma once
// The events that belong to the current scene. Each registers itself here when it is constructed, so
// wiping them all at the end of a scene cannot miss one.
#include <cstddef>
#include <functional>

namespace vorn {

class SceneEvents {
public:
    static void Add(std::function<void()> clear);
    static void ClearAll();
    static size_t Count();
};

}  // namespace vorn
