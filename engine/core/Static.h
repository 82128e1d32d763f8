#pragma once
// Class-level state that must start clean in every new world (and so in every
// test): declare it as eng::Static<T>; each one returns to its initial value
// when a World is created.
#include <functional>
#include <utility>

namespace eng {

class StaticResets {
public:
    static void Add(std::function<void()> reset);
    static void RunAll();
};

template <class T>
class Static {
public:
    Static() : Static(T{}) {}
    explicit Static(T initial) : initial_(initial), value_(std::move(initial)) {
        StaticResets::Add([this] { value_ = initial_; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    Static& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T initial_;
    T value_;
};

}  // namespace eng
