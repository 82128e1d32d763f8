/*
 * Maps names to builders and the sprites they have made. Get runs a builder on first use and
 * stores its result in the entry, while failed lookups go through WarnOnce.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

#include <map>
#include <set>

namespace eng {
namespace {

struct Entry {
    SpriteLibrary::Builder builder;
    SpriteHandle sprite;
};

// Created on first call, so registration works even during static initialisation. std::less<>
// allows lookup by string_view without a temporary string.
std::map<std::string, Entry, std::less<>>& registry() {
    static std::map<std::string, Entry, std::less<>> r;
    return r;
}

// Names already warned about in this world.
Static<std::set<std::string, std::less<>>> gWarned;

void WarnOnce(std::string_view name, const char* why) {
    if (gWarned->count(name) > 0) return;
    gWarned->emplace(name);
    Log::Warning("Sprite '{}' {}", name, why);
}

}  // namespace

void SpriteLibrary::Register(std::string name, Builder builder) {
    // Replacing the whole entry drops the old sprite here, but handles already given out keep it
    // alive.
    registry()[std::move(name)] = Entry{std::move(builder), nullptr};
}

bool SpriteLibrary::Has(std::string_view name) { return registry().find(name) != registry().end(); }

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : registry()) names.push_back(name);
    return names;
}

SpriteHandle SpriteLibrary::Get(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        WarnOnce(name, "is not in the sprite library");
        return nullptr;
    }
    Entry& entry = it->second;
    // A null result is not remembered as final: the builder runs again on the next Get.
    if (!entry.sprite && entry.builder) entry.sprite = entry.builder();
    if (!entry.sprite) WarnOnce(name, "has a builder that made nothing");
    return entry.sprite;
}

void SpriteLibrary::Clear() {
    registry().clear();
    gWarned->clear();
}

}  // namespace eng
