#pragma once
// Readings of the game clock that the slowed-down parts of the game share.
namespace Extensions {

class TimeExtensions {
public:
    // This frame's real duration as the scaled clock tells it: scaled delta time divided by the
    // time scale, so that slow motion does not slow it down. While the time scale is 0 (a frozen
    // clock) it is 0: time that is not running does not count, and no division by 0 is made.
    static float RealDeltaTime();

    // How far `elapsed` is through `duration`, within 0..1. A duration of 0 or below is over at
    // once (1), so that an authored zero length snaps instead of dividing by 0.
    static float Progress(float elapsed, float duration);
};

}  // namespace Extensions
