/*
 * Translates between layer names and numbers through one fixed table, and combines named layers
 * into a bit mask.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace eng {
namespace {

// Index = layer number; empty names are free layers.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI", "", "",
    "Ground",  "Agent",         "Obstacle",      "Ragdoll", "Terrain", "Player", "Effects", "Glass",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Free slots hold empty names, so without this test an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? kNames[static_cast<size_t>(layer)] : std::string_view();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names add no bit. "Water" (4) and "UI" (5) give 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace eng
