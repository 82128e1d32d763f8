#include "game/core/SceneEvents.h"

#include <vector>

namespace vorn {
namespace {

// Built on first use, so events constructed during static initialisation find it ready.
std::vector<std::function<void()>>& clears() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

void SceneEvents::Add(std::function<void()> clear) { clears().push_back(std::move(clear)); }

void SceneEvents::ClearAll() {
    for (auto& clear : clears()) clear();
}

size_t SceneEvents::Count() { return clears().size(); }

}  // namespace vorn
