#pragma once
// The scene singletons of one engine context: for each type, the one component registered as
// its instance. Reading an entry is an index into the table, no lookup in the scene. A component
// takes its entry out as it is freed, so an entry is never left pointing at a freed component.
#include <cstddef>
#include <vector>

#include "engine/core/TypeSlotNumber.h"

namespace engine {

class Object;

class SingletonTable {
public:
    // The registered instance of T; null when there is none.
    template <class T>
    T* Get() const {
        const std::size_t number = TypeSlotNumbers<SingletonTable>::IfGiven<T>();
        return number < _entries.size() ? static_cast<T*>(_entries[number].instance) : nullptr;
    }
    // Registers `instance` (null for none), which `owner` is: the object whose freeing ends it.
    template <class T>
    void Set(T* instance, const Object& owner) {
        Put(TypeSlotNumbers<SingletonTable>::Of<T>(), instance, owner);
    }
    // Ends T's entry if `owner` holds it.
    template <class T>
    void Release(const Object& owner) {
        const std::size_t number = TypeSlotNumbers<SingletonTable>::IfGiven<T>();
        if (number < _entries.size() && _entries[number].owner == &owner) _entries[number] = Entry{};
    }

private:
    struct Entry {
        void* instance = nullptr;       // the registered T, as a T*
        const Object* owner = nullptr;  // the same object, as the Object whose freeing ends it
    };
    void Put(std::size_t number, void* instance, const Object& owner) {
        if (number >= _entries.size()) _entries.resize(number + 1);
        _entries[number] = {instance, instance ? &owner : nullptr};
    }

    std::vector<Entry> _entries{Entry{}};  // [0]: the type that has no number yet
};

}  // namespace engine
