#pragma once
// Copies for passes that must not see the changes their own callbacks make (a
// handler removing itself, a system adding another), taken into one buffer that
// keeps its capacity from frame to frame, so a pass in steady state allocates
// nothing. A pass started from inside another stacks its copy after the outer
// one's and drops it when it ends.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class SnapshotBuffer {
public:
    // One pass's copy: push while filling, then read by index. Index reads stay
    // valid across nested passes; iterators and references do not.
    class Scope {
    public:
        explicit Scope(SnapshotBuffer& buffer) : items_(buffer.items_), begin_(items_.size()) {}
        ~Scope() {
            if (begin_ < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(begin_), items_.end());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        void push_back(T item) { items_.push_back(std::move(item)); }
        size_t size() const { return items_.size() - begin_; }
        bool empty() const { return size() == 0; }
        T& operator[](size_t i) { return items_[begin_ + i]; }
        const T& operator[](size_t i) const { return items_[begin_ + i]; }

    private:
        std::vector<T>& items_;
        size_t begin_;
    };

    Scope Take() { return Scope(*this); }
    // Everything still held by open passes (0 between passes).
    size_t held() const { return items_.size(); }
    size_t capacity() const { return items_.capacity(); }

private:
    std::vector<T> items_;
};

}  // namespace eng
