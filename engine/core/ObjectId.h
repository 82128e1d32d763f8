#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// A slot index plus the generation that was current when the object took the
// slot. Index 0 is never used, so a default id is the null id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const ObjectId&) const = default;
};

}  // namespace eng

template <>
struct std::hash<eng::ObjectId> {
    size_t operator()(const eng::ObjectId& id) const noexcept {
        return (static_cast<size_t>(id.generation) << 32) ^ id.index;
    }
};
