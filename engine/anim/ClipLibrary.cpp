#include "engine/anim/ClipLibrary.h"

#include "engine/anim/HumanoidClips.h"

#include <map>

namespace eng {
namespace {

using Registry = std::map<std::string, std::shared_ptr<const Clip>, std::less<>>;

// Code registers clips the way it registers prefabs: once per program, so the
// registry is not reset between worlds.
Registry& registry() {
    static Registry r = [] {
        Registry built;
        HumanoidClips::Register([&built](std::string name, Clip clip) {
            built[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
        });
        return built;
    }();
    return r;
}

}  // namespace

void ClipLibrary::Add(std::string name, Clip clip) {
    registry()[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
}

std::shared_ptr<const Clip> ClipLibrary::Find(std::string_view name) {
    const Registry& r = registry();
    const auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : registry()) names.push_back(name);
    return names;
}

}  // namespace eng
