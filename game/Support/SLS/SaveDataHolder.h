#pragma once
// A saved value that announces every assignment. Only `_value` is stored; the subscriber list
// belongs to the running scene and is never written, so a holder read back starts with none.
#include "engine/core/Event.h"

namespace Support::SLS {

template <class T>
class SaveDataHolder {
public:
    // Raised after every write of Value, with the written value, also when it equals the old one.
    engine::Event<SaveDataHolder, T> OnValueChanged;

    SaveDataHolder() = default;
    explicit SaveDataHolder(T value) : _value(value) {}

    // Copying would share the subscriber list between two holders; a holder is owned by its
    // record and handed out by reference.
    SaveDataHolder(const SaveDataHolder&) = delete;
    SaveDataHolder& operator=(const SaveDataHolder&) = delete;

    const T& Value() const { return _value; }

    // No comparison with the old value: subscribers hear every write. Event's raise already works
    // on the list as it was when the raise began, and does nothing without subscribers.
    void SetValue(T value) {
        _value = value;
        OnValueChanged.Raise(_value);
    }

private:
    T _value{};
};

}  // namespace Support::SLS
