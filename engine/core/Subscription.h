#pragma once
// A registration on an Event that ends when its handle does. The handle only holds a weak link to the
// event's handler list, so ending it after the event was destroyed or cleared does nothing, and it names
// its own entry by id, so two subscriptions of the same handler each end only their own.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

namespace detail {

// The part of an event a subscription can reach.
class SubscriptionTarget {
public:
    virtual ~SubscriptionTarget() = default;
    virtual void EndEntry(uint64_t id) = 0;
    virtual bool HasEntry(uint64_t id) const = 0;
};

}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriptionTarget> target, uint64_t id) noexcept
        : target_(std::move(target)), id_(id) {}
    ~Subscription() { End(); }

    Subscription(Subscription&& other) noexcept;
    // Ends the registration this one held before taking the other's.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void End() noexcept;
    // False once ended, moved from, or when its event was cleared or destroyed.
    bool active() const;

private:
    std::weak_ptr<detail::SubscriptionTarget> target_;
    uint64_t id_ = 0;
};

// Subscriptions that end together, e.g. the ones a component drops before it is destroyed.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept;
    ~Subscriptions() { Clear(); }

    void Add(Subscription s);
    // Ends all, the latest first.
    void Clear() noexcept;
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }

private:
    std::vector<Subscription> list_;
};

}  // namespace eng
