#pragma once
// The one place haptic calls go through. The host installs the backend of its platform.
//
// With no backend installed, which is the state at program start, every call is silent and the
// support query answers false. A silent default rather than a recording one: a long run records
// nothing nobody reads, and a host that wants the calls (tests, the headless event log) installs
// a RecordingHaptics on purpose.
#include <functional>
#include <memory>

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
    static IHapticsBackend* Backend() { return _backend.get(); }
    // Told of every haptic played (not the support queries), whichever backend plays it or none:
    // the event log sees the same calls in a window and headless. Empty for none.
    static void SetObserver(std::function<void(const HapticCall&)> observer) { _observer = std::move(observer); }

private:
    static inline std::unique_ptr<IHapticsBackend> _backend;
    static inline std::function<void(const HapticCall&)> _observer;
};

}  // namespace engine
