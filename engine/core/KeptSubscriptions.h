#pragma once
// The subscriptions components keep (Component::Keep and KeepWhileEnabled). The world holds them, keyed by
// component, so a component stays one cache line; it ends them when the component is disabled or destroyed.
#include "engine/core/ObjectId.h"
#include "engine/core/Subscription.h"

#include <cstddef>
#include <unordered_map>

namespace eng {

class KeptSubscriptions {
public:
    KeptSubscriptions() = default;
    KeptSubscriptions(const KeptSubscriptions&) = delete;
    KeptSubscriptions& operator=(const KeptSubscriptions&) = delete;
    ~KeptSubscriptions() { Clear(); }

    void Keep(ObjectId component, Subscription s, bool whileEnabled);
    // The component was disabled: its while-enabled subscriptions end.
    void EndWhileEnabled(ObjectId component);
    // The component was destroyed: all of its subscriptions end.
    void EndAll(ObjectId component);
    void Clear();

    size_t CountOf(ObjectId component) const;

private:
    struct Lists {
        Subscriptions always;
        Subscriptions whileEnabled;
    };
    std::unordered_map<ObjectId, Lists> lists_;
};

}  // namespace eng
