#pragma once
// A haptics backend that plays nothing and keeps every call, in order: tests read the calls, and
// the headless run writes them to its event log through the listener.
#include <functional>
#include <vector>

#include "engine/platform/HapticCall.h"
#include "engine/platform/IHapticsBackend.h"

namespace engine {

class RecordingHaptics : public IHapticsBackend {
public:
    void PlayHaptic(int kind) override;
    void PlayTransient(float intensity, float sharpness) override;
    // Recorded too: how often the game asks is part of its behaviour.
    bool IsSupported() override;

    // The answer of the support query; false (a device without advanced haptics) by default.
    void SetSupported(bool supported) { _supported = supported; }

    const std::vector<HapticCall>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }
    // Called with each call as it is recorded; may be empty.
    void SetListener(std::function<void(const HapticCall&)> listener) { _listener = std::move(listener); }

private:
    void Record(const HapticCall& call);

    std::vector<HapticCall> _calls;
    std::function<void(const HapticCall&)> _listener;
    bool _supported = false;
};

}  // namespace engine
