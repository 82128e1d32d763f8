/*
 * Passes control between nested coroutines and records what a suspended one is waiting for. A
 * parent and the child it awaits share one chain, whose leaf is the innermost coroutine, the one
 * to resume when the wait is over.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle resumes it directly, without deepening the call stack.
    if (p.continuation) return p.continuation;
    if (p.chain != nullptr) p.chain->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Must be set before the child starts, since its waits are recorded on this chain.
    child.chain = parent.promise().chain;
    child.continuation = parent;
    return handle_;
}

void Routine::await_resume() {
    // An exception that ended the child surfaces at the parent's co_await.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineChain* chain = h.promise().chain;
    if (chain == nullptr) return;  // not started by a scheduler: never resumes
    chain->leaf = h;
    chain->wait = kind;
    chain->frame = Time::frameCount();
    // At time 10, a 2 second wait ends at 12.
    if (kind == WaitKind::Seconds) chain->until = Time::time() + duration;
    if (kind == WaitKind::RealSeconds) chain->until = Time::unscaledTime() + duration;
}

void PredicateAwaiter::await_suspend(Routine::Handle h) {
    RoutineChain* chain = h.promise().chain;
    if (chain == nullptr) return;
    chain->leaf = h;
    chain->wait = kind;
    chain->frame = Time::frameCount();
    chain->predicate = std::move(predicate);
}

}  // namespace detail
}  // namespace eng
