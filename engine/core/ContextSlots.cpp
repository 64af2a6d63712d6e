#include "engine/core/ContextSlots.h"

namespace engine {

std::size_t detail::GiveSlotNumber(std::atomic<std::size_t>& number, std::atomic<std::size_t>& lastGiven) {
    std::size_t expected = 0;
    const std::size_t offered = lastGiven.fetch_add(1, std::memory_order_relaxed) + 1;
    // Another thread may have given T its number meanwhile: that one stands (the offer is lost,
    // which leaves a gap in the numbers and nothing else).
    if (number.compare_exchange_strong(expected, offered, std::memory_order_relaxed)) return offered;
    return expected;
}

ContextSlots::~ContextSlots() {
    // The last made first: a state made later may lean on one made before it.
    for (auto it = _madeInOrder.rbegin(); it != _madeInOrder.rend(); ++it) {
        Slot& slot = _slots[*it];
        slot.destroy(slot.state);
        slot.state = nullptr;
    }
}

void* ContextSlots::Make(std::size_t number, void* (*create)(), void (*destroy)(void*)) {
    if (number >= _slots.size()) _slots.resize(number + 1);
    // Made before it is filed: a constructor that reaches another state may grow the table.
    void* state = create();
    _slots[number] = {state, destroy};
    _madeInOrder.push_back(number);
    return state;
}

}  // namespace engine
