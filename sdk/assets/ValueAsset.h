#pragma once
// A shared value asset: one value of type T (int, float, bool or std::string) kept in the preference store
// under the asset's own key, with a change notification. The store is the truth: Value() reads it at each call,
// so two assets with the same key, or a new run, see the same value. SetValue notifies only on a real change.
#include "engine/core/Event.h"

#include <string>
#include <utility>

namespace sdk {

template <class T>
class ValueAsset {
public:
    ValueAsset(std::string key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}

    const std::string& key() const { return key_; }
    const T& defaultValue() const { return default_; }

    T Value() const;
    void SetValue(T value);
    // Forgets the stored value; Value() reads the default again. Notifies when that changes the value.
    void Reset();

    // Handlers receive the new value.
    eng::Event<T> Changed;

private:
    void Store(const T& value);

    std::string key_;
    T default_;
};

extern template class ValueAsset<int>;
extern template class ValueAsset<float>;
extern template class ValueAsset<bool>;
extern template class ValueAsset<std::string>;

}  // namespace sdk
