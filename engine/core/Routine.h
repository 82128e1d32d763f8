#pragma once
// Routines: coroutines owned by a component and resumed by the world on later
// frames. A routine runs synchronously up to its first suspension.
//
//   eng::Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) { Toggle(); co_await eng::Seconds(0.5f); }
//   }
//   StartRoutine(Blink(3));
//
// Hold Refs, not raw pointers, across a suspension: anything may die meanwhile.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

struct RoutineChain;

struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While };

// What one started routine (and the routines it awaits) is waiting for.
struct RoutineChain {
    uint32_t id = 0;
    Routine top;
    std::coroutine_handle<> leaf;  // the innermost suspended routine
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    int64_t frame = 0;  // frame in which it suspended
    uint32_t ownerIndex = 0;
    uint32_t ownerGeneration = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct PredicateAwaiter {
    WaitKind kind;
    std::function<bool()> predicate;
    bool await_ready() const { return (kind == WaitKind::Until) == predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds: a time scale of 0.5 takes twice as many frames, 0 never ends.
inline detail::WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s}; }
inline detail::WaitAwaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Resumes after LateUpdate and rendering of the current frame.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
namespace detail {
// GCC 12 can free what a co_await operand's predicate owns while the routine still uses it (seen as a
// use-after-free with a captured shared_ptr), so a predicate holds only plain values: `this`, Refs, numbers.
template <class F> std::function<bool()> PlainPredicate(F&& p) {
    static_assert(std::is_trivially_copyable_v<std::decay_t<F>>,
                  "a wait predicate may capture only plain values (this, Refs, numbers), no owning ones");
    return std::function<bool()>(std::forward<F>(p));
}
}  // namespace detail

// These do not suspend at all when the condition already allows going on.
template <class F> detail::PredicateAwaiter Until(F&& p) {
    return {WaitKind::Until, detail::PlainPredicate(std::forward<F>(p))};
}
template <class F> detail::PredicateAwaiter While(F&& p) {
    return {WaitKind::While, detail::PlainPredicate(std::forward<F>(p))};
}

}  // namespace eng
