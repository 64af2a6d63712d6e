#pragma once
// The one place haptic calls go through. The host installs the backend of its platform.
//
// With no backend installed, which is the state at program start, every call is silent and the
// support query answers false. A silent default rather than a recording one: a long run records
// nothing nobody reads, and a host that wants the calls (tests, the headless event log) installs
// a RecordingHaptics on purpose.
//
// Per engine: the backend and the observer are the current engine context's
// (engine/core/EngineContext.h), so that each engine's calls reach its own host and event log.
#include <functional>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/platform/HapticCall.h"
#include "engine/platform/IHapticsBackend.h"

namespace engine {

class Haptics {
public:
    static void PlayHaptic(int kind);
    static void PlayTransient(float intensity, float sharpness);
    static bool IsSupported();

    // Installs `backend` (null for silence) and hands back the one it replaces.
    static std::unique_ptr<IHapticsBackend> SetBackend(std::unique_ptr<IHapticsBackend> backend);
    // The installed backend; null when silent.
    static IHapticsBackend* Backend() { return Current().backend.get(); }
    // Told of every haptic played (not the support queries), whichever backend plays it or none:
    // the event log sees the same calls in a window and headless. Empty for none.
    static void SetObserver(std::function<void(const HapticCall&)> observer) { Current().observer = std::move(observer); }

private:
    struct State {
        std::unique_ptr<IHapticsBackend> backend;
        std::function<void(const HapticCall&)> observer;
    };
    static State& Current() { return EngineContext::Current().State<State>(); }
};

}  // namespace engine
