#pragma once
// A typed list of handlers. Invoke runs the handlers registered when it began,
// in registration order; handlers added or removed meanwhile change only later
// invocations. A member-function handler is identified by (owner, function):
// registering it twice runs it twice, and Remove drops the latest match. A
// handler whose owner was destroyed is skipped with an error instead of called.
// An exception from a handler ends the invocation and reaches the caller.
//
// Subscribe registers the same way and returns a Subscription that removes
// exactly that entry when it ends; components hand it to Keep or
// KeepWhileEnabled instead of writing the removal themselves.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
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
    Event() = default;
    // Subscriptions point at this event's list, so it is not copied.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // The owner's class comes from the handler, so a subclass can register a
    // handler it inherits.
    template <class C, class... P>
    void Add(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        Append(MemberEntry<C>(owner, fn));
    }

    template <class C, class... P>
    void Remove(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        if (!list_) return;
        list_->RemoveLatest([&](const Entry& e) { return e.owner == owner->id() && e.thunk && e.key == KeyOf(fn); });
    }

    // A handler with no owner object; the returned token removes it.
    uint64_t Add(std::function<void(Args...)> fn) { return Append(FunctionEntry(std::move(fn))); }

    // Token 0 is never handed out, so removing it is a no-op.
    void Remove(uint64_t token) {
        if (token == 0 || !list_) return;
        list_->RemoveLatest([&](const Entry& e) { return e.id == token; });
    }

    template <class C, class... P>
    [[nodiscard]] Subscription Subscribe(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        const uint64_t id = Append(MemberEntry<C>(owner, fn));
        return Subscription(list_, id);
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        const uint64_t id = Append(FunctionEntry(std::move(fn)));
        return Subscription(list_, id);
    }

    void Invoke(const Args&... args) const {
        if (!list_) return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = list_->entries;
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

    // Subscriptions of the cleared handlers read inactive and end as no-ops.
    void Clear() { list_.reset(); }
    size_t Count() const { return list_ && list_->entries ? list_->entries->size() : 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        ObjectId owner;
        Key key{};
        uint64_t id = 0;
        void (*thunk)(Object*, const Entry&, const Args&...) = nullptr;
        std::function<void(Args...)> fn;
        const std::type_info* ownerType = nullptr;
    };

    // The handlers, made on the first registration. Subscriptions link to it weakly, so it can go with the
    // event (or a Clear) while they still exist.
    struct List final : detail::SubscriptionTarget {
        // Copy on write: a running Invoke keeps the list it started with.
        std::shared_ptr<const std::vector<Entry>> entries;

        template <class Match>
        void RemoveLatest(Match match) {
            if (!entries) return;
            for (size_t i = entries->size(); i-- > 0;) {
                if (!match((*entries)[i])) continue;
                auto next = std::make_shared<std::vector<Entry>>(*entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
        void EndEntry(uint64_t id) override {
            RemoveLatest([id](const Entry& e) { return e.id == id; });
        }
        bool HasEntry(uint64_t id) const override {
            if (!entries) return false;
            for (size_t i = entries->size(); i-- > 0;) {
                if ((*entries)[i].id == id) return true;
            }
            return false;
        }
    };

    template <class F>
    static Key KeyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &fn, sizeof(F));
        return key;
    }

    template <class C, class... P>
    static Entry MemberEntry(C* owner, void (C::*fn)(P...)) {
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
        return e;
    }

    static Entry FunctionEntry(std::function<void(Args...)> fn) {
        Entry e;
        e.fn = std::move(fn);
        return e;
    }

    // Every entry gets an id that is unique for the life of the event, a Clear included, so a token or a
    // subscription from before never removes a newer handler.
    uint64_t Append(Entry e) {
        e.id = nextId_++;
        if (!list_) list_ = std::make_shared<List>();
        const auto& old = list_->entries;
        auto next = old ? std::make_shared<std::vector<Entry>>(*old) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        list_->entries = std::move(next);
        return nextId_ - 1;
    }

    std::shared_ptr<List> list_;
    uint64_t nextId_ = 1;
};

}  // namespace eng
