#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define RIPOSTE_KEEP_ROUTINE_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIPOSTE_KEEP_ROUTINE_FRAMES 0
#endif
#endif
#ifndef RIPOSTE_KEEP_ROUTINE_FRAMES
#define RIPOSTE_KEEP_ROUTINE_FRAMES 1
#endif

// Frames are kept in classes of 64 bytes up to 2 KiB; larger ones go to the heap each time.
// Under the address sanitizer nothing is kept, so that it still sees a frame used after its end.
constexpr std::size_t CLASS_BYTES = 64;
constexpr std::size_t CLASS_COUNT = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, CLASS_COUNT> heads{};
    std::size_t kept = 0;
    bool open = true;  // false once the thread's lists are gone: later frames go to the heap

    ~FreeLists() {
        open = false;
        for (FreeFrame*& head : heads) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    }
};

// Per thread: routines run on the thread of their engine, and no lock is needed.
thread_local FreeLists freeLists;

std::size_t ClassOf(std::size_t size) { return (size + CLASS_BYTES - 1) / CLASS_BYTES - 1; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!RIPOSTE_KEEP_ROUTINE_FRAMES || sizeClass >= CLASS_COUNT) return ::operator new(size);
    if (FreeFrame* frame = freeLists.heads[sizeClass]) {
        freeLists.heads[sizeClass] = frame->next;
        --freeLists.kept;
        return frame;
    }
    return ::operator new((sizeClass + 1) * CLASS_BYTES);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!RIPOSTE_KEEP_ROUTINE_FRAMES || sizeClass >= CLASS_COUNT || !freeLists.open) {
        ::operator delete(frame);
        return;
    }
    auto* kept = static_cast<FreeFrame*>(frame);
    kept->next = freeLists.heads[sizeClass];
    freeLists.heads[sizeClass] = kept;
    ++freeLists.kept;
}

std::size_t RoutineFrames::KeptCount() noexcept { return freeLists.kept; }

}  // namespace engine
