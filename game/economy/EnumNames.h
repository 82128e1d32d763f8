#pragma once
// Names of the economy's enumerations. An item's id name is also its preference key, so these tables are
// stored data: a renamed entry orphans every saved unlock of that item.
#include "engine/resources/AssetReader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

template <class E, size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;

    // The value's name, or its decimal number when it has none.
    std::string Name(E value) const {
        const int raw = static_cast<int>(value);
        if (raw >= 0 && static_cast<size_t>(raw) < N) return std::string(names[static_cast<size_t>(raw)]);
        return std::to_string(raw);
    }

    std::optional<E> FromName(std::string_view name) const {
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }

    // An authored field written as the value's name ("Ghost") or as its number. `anyNumber` accepts numbers
    // outside the enumeration (for assets whose rules define what an unknown value does).
    void Read(const eng::AssetReader& r, std::string_view field, E& out, bool anyNumber = false) const {
        if (r.Has(field) && r.Json().at(std::string(field)).is_string()) {
            std::string text;
            r.Get(field, text);
            const std::optional<E> value = FromName(text);
            if (!value) r.Fail(field, "'" + text + "' is not a known name");
            out = *value;
            return;
        }
        int raw = 0;
        r.Get(field, raw);
        if (!anyNumber && (raw < 0 || static_cast<size_t>(raw) >= N))
            r.Fail(field, std::to_string(raw) + " is not a known value");
        out = static_cast<E>(raw);
    }
};

}  // namespace vorn
