/*
 * While a scope lives, calls that reach the haptics backend land in its recorder, which Calls()
 * and Recording() read through a raw pointer because SetBackend takes ownership. Nested scopes
 * must end in reverse order, as each hands back the backend it displaced.
 */
#pragma once
// Installs a RecordingHaptics for the life of a test and puts the previous backend back after.
#include <memory>
#include <vector>

#include "engine/core/Haptics.h"
#include "engine/platform/HapticCall.h"
#include "engine/platform/RecordingHaptics.h"

namespace testing_support {

class RecordingHapticsScope {
public:
    RecordingHapticsScope() {
        auto recording = std::make_unique<engine::RecordingHaptics>();
        // Taken before the move below, which leaves `recording` null.
        _recording = recording.get();
        _previous = engine::Haptics::SetBackend(std::move(recording));
    }
    ~RecordingHapticsScope() { engine::Haptics::SetBackend(std::move(_previous)); }
    RecordingHapticsScope(const RecordingHapticsScope&) = delete;
    RecordingHapticsScope& operator=(const RecordingHapticsScope&) = delete;

    engine::RecordingHaptics& Recording() { return *_recording; }
    const std::vector<engine::HapticCall>& Calls() const { return _recording->Calls(); }

private:
    engine::RecordingHaptics* _recording = nullptr;
    std::unique_ptr<engine::IHapticsBackend> _previous;
};

}  // namespace testing_support
