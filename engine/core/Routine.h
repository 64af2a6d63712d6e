#pragma once
// Timed routines: coroutines that run across frames on their owning component.
//
//   Routine Blink(Image* image) { for (;;) { image->SetEnabled(!image->Enabled()); co_await WaitSeconds{0.5f}; } }
//
// A routine is started through Component::StartRoutine, which runs its first step at once.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

// Waits a routine can make.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds = 0.0f;  // of scaled game time
};
// A wait of a fixed duration that can be awaited again and again (no new object per period).
class WaitForSecondsObject {
public:
    explicit WaitForSecondsObject(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

struct RoutineHandle {
    std::uint32_t index = 0;  // 0: no routine
    std::uint32_t generation = 0;
    bool IsValid() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept { promise->SetWait(kind, seconds); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }  // the scheduler runs the first step
        std::suspend_always final_suspend() noexcept { return {}; }    // the scheduler frees the frame
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        void SetWait(WaitKind kind, float seconds) {
            waitKind = kind;
            waitSeconds = seconds;
        }

        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, WaitKind::EndOfFrame, 0.0f}; }
        WaitAwaiter await_transform(WaitSeconds w) { return {this, WaitKind::Seconds, w.seconds}; }
        WaitAwaiter await_transform(const WaitForSecondsObject& w) { return {this, WaitKind::Seconds, w.Seconds()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // The scheduler takes the coroutine over.
    Handle Release() { return std::exchange(_handle, nullptr); }
    bool IsEmpty() const { return !_handle; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

}  // namespace engine
