#pragma once
// The enabled instances of one drawable component type, kept by their
// OnEnable/OnDisable so the renderer never walks the hierarchy. A list is
// class-level state and starts empty in every new world. Removal swaps with
// the last entry, so the order is not the enable order.
#include "engine/core/Static.h"

#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class RenderList {
public:
    // `slot` is the component's own index field (-1 while not listed).
    static void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items().size());
        items().push_back(item);
        slots().push_back(&slot);
    }
    static void Remove(int& slot) {
        if (slot < 0) return;
        const auto at = static_cast<size_t>(slot);
        items()[at] = items().back();
        slots()[at] = slots().back();
        *slots()[at] = slot;
        items().pop_back();
        slots().pop_back();
        slot = -1;
    }
    static const std::vector<T*>& All() { return items(); }

private:
    struct Lists {
        std::vector<T*> items;
        std::vector<int*> slots;
    };
    static Lists& lists() {
        static Static<Lists> lists;
        return lists.get();
    }
    static std::vector<T*>& items() { return lists().items; }
    static std::vector<int*>& slots() { return lists().slots; }
};

}  // namespace eng
