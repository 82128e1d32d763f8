#pragma once
// A handle to an object that may die: it reads null once the object is
// destroyed. Keep one of these, never a raw pointer, past the current call.
#include "engine/core/Object.h"

#include <type_traits>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Cast(Object::Find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    void Reset(T* object) {
        if (object == nullptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            id_ = object->id();
        } else if (auto* base = dynamic_cast<Object*>(object)) {
            id_ = base->id();  // an interface implemented by an object
        }
    }

    static T* Cast(Object* object) {
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }

    ObjectId id_;
};

}  // namespace eng
