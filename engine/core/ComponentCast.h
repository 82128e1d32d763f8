#pragma once
// The cast behind every component lookup, remembered per dynamic type. A scene search fails its cast on almost
// every component it passes, and GCC's failing dynamic_cast compares type names as strings at each step of the
// hierarchy; a complete type's subobject offsets never change, so one real cast per (type, T) is enough.
#include <climits>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace eng {

class Component;

namespace detail {
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;  // the dynamic type has no T in it
}

template <class T> T* ComponentCast(Component* c) {
    if (c == nullptr) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        // Per thread: lookups are main-thread work, but a cache must not become a data race if one is not.
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*c);
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* cast = dynamic_cast<T*>(c);
            const std::ptrdiff_t offset =
                cast == nullptr ? detail::kNotA
                               : reinterpret_cast<const volatile char*>(cast) - reinterpret_cast<const volatile char*>(c);
            it = offsets.emplace(type, offset).first;
        }
        if (it->second == detail::kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
    }
}

}  // namespace eng
