#include "engine/core/Subscription.h"

#include <utility>

namespace eng {

Subscription::Subscription(Subscription&& other) noexcept
    : target_(std::move(other.target_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    End();
    target_ = std::move(other.target_);
    id_ = std::exchange(other.id_, 0);
    return *this;
}

void Subscription::End() noexcept {
    if (id_ == 0) return;
    // Reset first: ending may destroy a handler that owns this very subscription.
    const std::shared_ptr<detail::SubscriptionTarget> target = target_.lock();
    const uint64_t id = std::exchange(id_, 0);
    target_.reset();
    if (target) target->EndEntry(id);
}

bool Subscription::active() const {
    if (id_ == 0) return false;
    const std::shared_ptr<detail::SubscriptionTarget> target = target_.lock();
    return target && target->HasEntry(id_);
}

Subscriptions& Subscriptions::operator=(Subscriptions&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    list_ = std::move(other.list_);
    return *this;
}

void Subscriptions::Add(Subscription s) {
    if (s.active()) list_.push_back(std::move(s));
}

void Subscriptions::Clear() noexcept {
    // Taken out first, so an ended handler that adds to this list starts a new one.
    std::vector<Subscription> ending;
    ending.swap(list_);
    while (!ending.empty()) ending.pop_back();
}

}  // namespace eng
