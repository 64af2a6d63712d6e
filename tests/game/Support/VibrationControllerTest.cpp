/*
 * Checks which platform haptic calls VibrationController makes for each pairing of mode, platform
 * support and haptic kind. Cases() builds the table, and the one parameterised test sets the
 * recorded support and the mode, vibrates once and compares the whole list of recorded calls. An
 * extra call, a missing one or a different order therefore fails a case. The mode is static and is
 * switched off again after each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/VibrationController.h"
#include "support/RecordingHapticsScope.h"

namespace {

using engine::HapticCall;
using Support::HapticKind;
using Support::VibrationController;
using Support::VibrationMode;

using Calls = std::vector<HapticCall>;

const Calls LIGHT{HapticCall::Transient(0.1f, 0.0f)};
const Calls RIGID{HapticCall::Transient(0.2f, 1.0f)};
Calls ByKind(int kind) { return {HapticCall::Haptic(kind)}; }
// Takes its list by value, so the shared expectation stays as it was while the support query is
// put in front of the copy.
Calls Queried(Calls then) {
    then.insert(then.begin(), HapticCall::SupportQuery());
    return then;
}

// The friend PrintTo is found by googletest through argument lookup, so a failing case prints its
// name instead of raw bytes.
struct VibrationCase {
    friend void PrintTo(const VibrationCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    VibrationMode mode;
    bool supported;
    int kind;
    Calls expected;
};

class Vibration : public testing::TestWithParam<VibrationCase> {
protected:
    ~Vibration() override { VibrationController::SetMode(VibrationMode::Disabled); }
    testing_support::RecordingHapticsScope haptics;
};

TEST_P(Vibration, ModeDecidesWhichHapticIsPlayed) {
    const VibrationCase& c = GetParam();
    haptics.Recording().SetSupported(c.supported);
    VibrationController::SetMode(c.mode);
    VibrationController::Vibrate(static_cast<HapticKind>(c.kind));
    EXPECT_EQ(haptics.Calls(), c.expected);
}

std::vector<VibrationCase> Cases() {
    std::vector<VibrationCase> cases;
    // Off, or a mode outside the enumeration: nothing reaches the platform, whatever the kind.
    for (int kind = -1; kind <= 9; ++kind) {
        cases.push_back({"Disabled", VibrationMode::Disabled, true, kind, {}});
        cases.push_back({"UnknownMode", static_cast<VibrationMode>(7), true, kind, {}});
    }
    // Indexed by kind: kinds 0 and 4 fall back to the light transient and 7 to the rigid one,
    // while the others pass through as their own number.
    const Calls universal[] = {LIGHT, ByKind(1), ByKind(2), ByKind(3), LIGHT, ByKind(5), ByKind(6), RIGID, ByKind(8)};
    for (int kind = 0; kind <= 8; ++kind) {
        cases.push_back({"Universal", VibrationMode::Universal, true, kind, universal[kind]});
        // Support is set to false on purpose: Improved must still play the kind directly, and
        // without a support query in the recording.
        cases.push_back({"Improved", VibrationMode::Improved, false, kind, ByKind(kind)});
        // Auto asks at every call, then goes the improved or the universal way.
        cases.push_back({"AutoSupported", VibrationMode::Auto, true, kind, Queried(ByKind(kind))});
        cases.push_back({"AutoUnsupported", VibrationMode::Auto, false, kind, Queried(universal[kind])});
    }
    // Kinds outside 0 to 8 part the two modes: Universal plays nothing, while Improved hands the
    // number on unchanged, so 42 is expected as Haptic(42).
    for (int kind : {-1, 9, 42}) {
        cases.push_back({"Universal", VibrationMode::Universal, true, kind, {}});
        cases.push_back({"Improved", VibrationMode::Improved, true, kind, ByKind(kind)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, Vibration, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<VibrationCase>& info) {
    // Test names may hold only letters, digits and underscores, so a minus sign is spelled out:
    // the first case becomes Disabled_0_kindMinus1.
    const int kind = info.param.kind;
    return std::string(info.param.name) + "_" + std::to_string(info.index) + "_kind" +
           (kind < 0 ? "Minus" + std::to_string(-kind) : std::to_string(kind));
});

}  // namespace
