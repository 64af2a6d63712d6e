#pragma once
// Index allocation for tables of generation-counted slots: freed indices are reused, slot 0 is
// never handed out (a zero index means "none").
#include <cstdint>
#include <vector>

namespace engine {

template <class Slot>
std::uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.push_back(Slot{});
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace engine
