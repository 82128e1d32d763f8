#pragma once
// A typed list of handlers. Invoke runs the handlers registered when it began,
// in registration order; handlers added or removed meanwhile change only later
// invocations. A member-function handler is identified by (owner, function):
// registering it twice runs it twice, and Remove drops the latest match. A
// handler whose owner was destroyed is skipped with an error instead of called.
// An exception from a handler ends the invocation and reaches the caller.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    // The owner's class comes from the handler, so a subclass can register a
    // handler it inherits.
    template <class C, class... P>
    void Add(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<Object, C>, "owners of member handlers are engine objects");
        Entry e;
        e.owner = owner->id();
        e.key = KeyOf(fn);
        e.ownerType = &typeid(C);
        e.thunk = [](Object* o, const Entry& self, const Args&... a) {
            void (C::*f)(P...);
            std::memcpy(&f, self.key.data(), sizeof(f));
            (static_cast<C*>(o)->*f)(a...);
        };
        Append(std::move(e));
    }

    template <class C, class... P>
    void Remove(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        RemoveLatest([&](const Entry& e) { return e.owner == owner->id() && e.thunk && e.key == KeyOf(fn); });
    }

    // A handler with no owner object; the returned token removes it.
    uint64_t Add(std::function<void(Args...)> fn) {
        Entry e;
        e.token = nextToken_++;
        e.fn = std::move(fn);
        const uint64_t token = e.token;
        Append(std::move(e));
        return token;
    }

    // Token 0 is never handed out (member handlers carry it), so removing it is a no-op.
    void Remove(uint64_t token) {
        if (token == 0) return;
        RemoveLatest([&](const Entry& e) { return e.token == token; });
    }

    void Invoke(const Args&... args) const {
        const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (!e.thunk) {
                e.fn(args...);
            } else if (Object* owner = Object::Find(e.owner)) {
                e.thunk(owner, e, args...);
            } else {
                Log::Error("An event handler of a destroyed {} was skipped; it should have unregistered",
                           TypeName(*e.ownerType));
            }
        }
    }

    void Clear() { entries_.reset(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        ObjectId owner;
        Key key{};
        uint64_t token = 0;
        void (*thunk)(Object*, const Entry&, const Args&...) = nullptr;
        std::function<void(Args...)> fn;
        const std::type_info* ownerType = nullptr;
    };

    template <class F>
    static Key KeyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &fn, sizeof(F));
        return key;
    }

    // Copy on write: a running Invoke keeps the list it started with.
    void Append(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }

    template <class Match>
    void RemoveLatest(Match match) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!match((*entries_)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            entries_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    uint64_t nextToken_ = 1;
};

}  // namespace eng
