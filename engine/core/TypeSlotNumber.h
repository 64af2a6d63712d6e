#pragma once
// A small number for each type of a family, given on first use: contexts keep per-type tables
// by it, so that reaching a type's entry is an index, not a lookup.
//
// Process-wide on purpose: a number names a type, which is the same in every engine; the
// numbers are atomic so that engines on several threads may give them out.
#include <atomic>
#include <cstddef>

namespace engine {

namespace detail {
std::size_t GiveSlotNumber(std::atomic<std::size_t>& number, std::atomic<std::size_t>& lastGiven);
}  // namespace detail

template <class Family>
class TypeSlotNumbers {
public:
    // The number of T, given now if T has none yet; 1 and up.
    template <class T>
    static std::size_t Of() {
        const std::size_t given = NUMBER<T>.load(std::memory_order_relaxed);
        return given != 0 ? given : detail::GiveSlotNumber(NUMBER<T>, _lastGiven);
    }
    // The number of T, or 0 while it has none (nothing of T was ever kept in any context).
    template <class T>
    static std::size_t IfGiven() {
        return NUMBER<T>.load(std::memory_order_relaxed);
    }

private:
    // Constant-initialised: a number asked for from a static initialiser is never read too early.
    template <class T>
    static inline std::atomic<std::size_t> NUMBER{0};
    static inline std::atomic<std::size_t> _lastGiven{0};
};

}  // namespace engine
