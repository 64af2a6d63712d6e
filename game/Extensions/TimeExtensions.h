#pragma once
// Readings of the game clock that the slowed-down parts of the game share.
namespace Extensions {

class TimeExtensions {
public:
    // This frame's real duration, unaffected by slow motion: what the scaled delta time divided by
    // the time scale gives while the scale holds, read straight from the clock so that a scale
    // changed during the frame (slow motion easing, the pause menu) does not skew it, and no
    // division is made. A frame in which the clock stood still (time scale 0) counts as 0.
    static float RealDeltaTime();

    // How far `elapsed` is through `duration`, within 0..1. A duration of 0 or below is over at
    // once (1), so that an authored zero length snaps instead of dividing by 0.
    static float Progress(float elapsed, float duration);
};

}  // namespace Extensions
