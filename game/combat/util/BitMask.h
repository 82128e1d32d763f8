#pragma once
// Flag sets kept in one 32-bit integer (the advert types, for one).
#include <cstdint>

namespace vorn {

class BitMask {
public:
    // Every flag of `value` is set; an empty `value` is always contained.
    static constexpr bool HasAll(int32_t type, int32_t value) { return (type & value) == value; }
    // At least one flag of `value` is set; an empty `value` never matches.
    static constexpr bool HasAny(int32_t type, int32_t value) { return (type & value) != 0; }
    static constexpr bool Is(int32_t type, int32_t value) { return type == value; }
    static constexpr int32_t Add(int32_t type, int32_t value) { return type | value; }
    static constexpr int32_t Remove(int32_t type, int32_t value) { return type & ~value; }
};

}  // namespace vorn
