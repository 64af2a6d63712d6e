#pragma once
// The per-engine state that EngineContext.h does not name (the event log, haptics, and the
// modules above engine/core: the screen, the tweens, ...), one slot per state type, made
// on first use and destroyed with the context, the last made first. The context knows none of
// these types: each owner declares its own and reaches it through EngineContext::State<T>().
#include <cstddef>
#include <vector>

#include "engine/core/TypeSlotNumber.h"

namespace engine {

class ContextSlots {
public:
    ContextSlots() = default;
    ~ContextSlots();
    ContextSlots(const ContextSlots&) = delete;
    ContextSlots& operator=(const ContextSlots&) = delete;

    // The state of type T (default-constructed on first use).
    template <class T>
    T& Get() {
        const std::size_t number = TypeSlotNumbers<ContextSlots>::Of<T>();
        if (number < _slots.size() && _slots[number].state) return *static_cast<T*>(_slots[number].state);
        return *static_cast<T*>(Make(
            number, [] { return static_cast<void*>(new T()); }, [](void* state) { delete static_cast<T*>(state); }));
    }

private:
    struct Slot {
        void* state = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    void* Make(std::size_t number, void* (*create)(), void (*destroy)(void*));

    std::vector<Slot> _slots;
    std::vector<std::size_t> _madeInOrder;
};

}  // namespace engine
