#include "sdk/assets/ValueAsset.h"

#include "engine/prefs/Prefs.h"

#include <type_traits>

namespace sdk {

// The store knows ints, floats and strings; a bool is kept as the int 0 or 1.
template <class T>
T ValueAsset<T>::Value() const {
    if constexpr (std::is_same_v<T, bool>) return eng::Prefs::GetInt(key_, default_ ? 1 : 0) != 0;
    else if constexpr (std::is_same_v<T, int>) return eng::Prefs::GetInt(key_, default_);
    else if constexpr (std::is_same_v<T, float>) return eng::Prefs::GetFloat(key_, default_);
    else return eng::Prefs::GetString(key_, default_);
}

template <class T>
void ValueAsset<T>::Store(const T& value) {
    if constexpr (std::is_same_v<T, bool>) eng::Prefs::SetInt(key_, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, int>) eng::Prefs::SetInt(key_, value);
    else if constexpr (std::is_same_v<T, float>) eng::Prefs::SetFloat(key_, value);
    else eng::Prefs::SetString(key_, value);
}

template <class T>
void ValueAsset<T>::SetValue(T value) {
    const bool changed = Value() != value;
    Store(value);
    // A write the store refused changes nothing, so it notifies nobody.
    if (changed && Value() == value) Changed.Invoke(value);
}

template <class T>
void ValueAsset<T>::Reset() {
    const T before = Value();
    eng::Prefs::DeleteKey(key_);
    if (before != default_) Changed.Invoke(default_);
}

template class ValueAsset<int>;
template class ValueAsset<float>;
template class ValueAsset<bool>;
template class ValueAsset<std::string>;

}  // namespace sdk
