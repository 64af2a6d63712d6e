#pragma once
// What an animator's layer is playing, as read at one moment.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;     // empty when the animator has no state (no controller)
    float length = 0.0f;  // seconds
    float time = 0.0f;    // seconds played in this state (keeps counting past its length)

    bool IsName(std::string_view other) const { return !name.empty() && name == other; }
    // Played fraction: 1 when the state has played its length once; 0 for a state of no length.
    float NormalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
};

}  // namespace engine
