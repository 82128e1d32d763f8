#pragma once
// Physics layers by name. The engine fixes a few; the rest are the game's.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr uint32_t kEverything = 0xffffffffu;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
};

}  // namespace eng
