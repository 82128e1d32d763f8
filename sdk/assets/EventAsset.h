#pragma once
// A shared event asset: a named event that systems which do not know each other (the game and the publisher's
// meta features) use to talk. Handlers are added as (owner, member) pairs or as functions with a token;
// Invoke runs the handlers registered when it began, in order. EventAsset<> carries no payload.
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace sdk {

template <class... Args>
class EventAsset {
public:
    explicit EventAsset(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    template <class C, class... P>
    void Add(std::type_identity_t<C>* owner, void (C::*fn)(P...)) { event_.Add(owner, fn); }
    template <class C, class... P>
    void Remove(std::type_identity_t<C>* owner, void (C::*fn)(P...)) { event_.Remove(owner, fn); }
    uint64_t Add(std::function<void(Args...)> fn) { return event_.Add(std::move(fn)); }
    void Remove(uint64_t token) { event_.Remove(token); }

    void Invoke(const Args&... args) const { event_.Invoke(args...); }
    size_t Count() const { return event_.Count(); }

private:
    std::string name_;
    eng::Event<Args...> event_;
};

}  // namespace sdk
