#pragma once
// A fixed-size ring for one producer thread and one consumer thread, without locks or allocation:
// the game thread pushes mixer commands, the audio callback pops them. Each index is written by
// one side only; acquire and release order the slot's contents with the index that publishes it.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

template <class T, std::size_t CAPACITY>
class SpscQueue {
    static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "the capacity must be a power of two");

public:
    // Producer side. False when the ring is full: the item is not queued.
    bool TryPush(const T& item) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == CAPACITY) return false;
        _items[tail & (CAPACITY - 1)] = item;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. Nothing when the ring is empty.
    std::optional<T> TryPop() {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return std::nullopt;
        T item = _items[head & (CAPACITY - 1)];
        _head.store(head + 1, std::memory_order_release);
        return item;
    }

    static constexpr std::size_t Capacity() { return CAPACITY; }

private:
    std::array<T, CAPACITY> _items{};
    // Apart, so that the two threads do not share a cache line they both write.
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
