/*
 * Exercises the haptics front with no backend, with a recording backend and with an observer. The
 * front owns its backend through a unique_ptr, so each test keeps the one SetBackend returns and
 * installs it again before ending. Played haptics reach both backend and observer, while support
 * queries reach the backend alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Haptics.h"
#include "engine/platform/RecordingHaptics.h"

namespace {

using engine::HapticCall;
using engine::Haptics;
using engine::RecordingHaptics;

TEST(Haptics, WithoutABackendEveryCallIsSilentAndUnsupported) {
    std::unique_ptr<engine::IHapticsBackend> previous = Haptics::SetBackend(nullptr);
    EXPECT_EQ(Haptics::Backend(), nullptr);
    Haptics::PlayHaptic(3);
    Haptics::PlayTransient(0.5f, 0.5f);
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::SetBackend(std::move(previous));
}

TEST(Haptics, RecordingBackendKeepsEveryCallInOrderAndTellsItsListener) {
    auto owned = std::make_unique<RecordingHaptics>();
    // Taken before the move: the object keeps its address when the front becomes its owner, so its
    // calls can still be read through this reference.
    RecordingHaptics& recording = *owned;
    std::unique_ptr<engine::IHapticsBackend> previous = Haptics::SetBackend(std::move(owned));
    std::vector<HapticCall> heard;
    recording.SetListener([&heard](const HapticCall& call) { heard.push_back(call); });

    Haptics::PlayHaptic(7);
    Haptics::PlayTransient(0.2f, 1.0f);
    EXPECT_FALSE(Haptics::IsSupported());
    recording.SetSupported(true);
    EXPECT_TRUE(Haptics::IsSupported());
    Haptics::PlayHaptic(42);  // passed on as it is: the backend, not the front, knows the kinds

    // The two support queries are the IsSupported calls made before and after SetSupported; each
    // is recorded whatever its answer.
    const std::vector<HapticCall> expected{HapticCall::Haptic(7), HapticCall::Transient(0.2f, 1.0f), HapticCall::SupportQuery(),
                                           HapticCall::SupportQuery(), HapticCall::Haptic(42)};
    EXPECT_EQ(recording.Calls(), expected);
    EXPECT_EQ(heard, expected);

    // Installing another backend hands this one back, calls and all.
    std::unique_ptr<engine::IHapticsBackend> back = Haptics::SetBackend(std::move(previous));
    EXPECT_EQ(back.get(), &recording);
    EXPECT_EQ(recording.Calls().size(), 5u);
}

// The observer hears what is played, with a backend or without, and never the support queries.
TEST(Haptics, TheObserverHearsEveryHapticPlayedWhateverTheBackend) {
    std::vector<HapticCall> heard;
    Haptics::SetObserver([&heard](const HapticCall& call) { heard.push_back(call); });
    std::unique_ptr<engine::IHapticsBackend> previous = Haptics::SetBackend(nullptr);
    Haptics::PlayHaptic(1);
    auto owned = std::make_unique<RecordingHaptics>();
    RecordingHaptics& recording = *owned;
    // The returned pointer can be dropped here, since the backend in place was null.
    Haptics::SetBackend(std::move(owned));
    Haptics::PlayTransient(0.1f, 0.0f);
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::SetObserver(nullptr);
    Haptics::PlayHaptic(3);
    // Held to the end of the test because `recording` refers to the object it owns and is read
    // below.
    const std::unique_ptr<engine::IHapticsBackend> back = Haptics::SetBackend(std::move(previous));

    // The observer misses 3, played after it was removed; the backend misses 1, played before it
    // was installed.
    EXPECT_EQ(heard, (std::vector<HapticCall>{HapticCall::Haptic(1), HapticCall::Transient(0.1f, 0.0f)}));
    EXPECT_EQ(recording.Calls(),
              (std::vector<HapticCall>{HapticCall::Transient(0.1f, 0.0f), HapticCall::SupportQuery(), HapticCall::Haptic(3)}))
        << "the backend plays as before";
}

}  // namespace
