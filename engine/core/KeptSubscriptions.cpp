/*
 * Files subscriptions under their component's id in two lists, one ended on disable and one
 * lasting until EndAll. The first Keep for an id creates its entry. Ending or counting an id
 * without one does nothing or gives 0.
 */
#include "engine/core/KeptSubscriptions.h"

#include <utility>

namespace eng {

void KeptSubscriptions::Keep(ObjectId component, Subscription s, bool whileEnabled) {
    Lists& lists = lists_[component];
    (whileEnabled ? lists.whileEnabled : lists.always).Add(std::move(s));
}

// Each list is taken out before it ends: ending one may destroy a handler whose owner keeps another.
void KeptSubscriptions::EndWhileEnabled(ObjectId component) {
    const auto it = lists_.find(component);
    if (it == lists_.end()) return;
    // The map entry stays, since the always list must outlive a disable.
    Subscriptions ending = std::move(it->second.whileEnabled);
    ending.Clear();
}

void KeptSubscriptions::EndAll(ObjectId component) {
    const auto it = lists_.find(component);
    if (it == lists_.end()) return;
    Lists ending = std::move(it->second);
    // Erased before anything ends, as a nested call could change the map and invalidate the
    // iterator.
    lists_.erase(it);
    ending.whileEnabled.Clear();
    ending.always.Clear();
}

void KeptSubscriptions::Clear() {
    std::unordered_map<ObjectId, Lists> ending;
    ending.swap(lists_);
    ending.clear();
}

size_t KeptSubscriptions::CountOf(ObjectId component) const {
    const auto it = lists_.find(component);
    return it == lists_.end() ? 0 : it->second.always.size() + it->second.whileEnabled.size();
}

}  // namespace eng
