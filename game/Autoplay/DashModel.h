#pragma once
// How far a dash carries the character for a given aim: the impulse gives a speed, and the dash
// ends at the aimed length or after its longest flight, whichever comes first. A short aim (up to
// the full-force share of the maximum distance) gets a smaller impulse and falls short of its
// aim. What comes after (the follow-up impulse, gravity, walls) is left to the next look.
#include "Autoplay/Observation.h"

namespace Autoplay {

class DashModel {
public:
    explicit DashModel(const PlayerView& player);

    // The distance a release with the aim point `aimLength` away carries the character.
    float Travel(float aimLength) const;
    // The longest distance one dash covers.
    float Reach() const { return Travel(_maxDistance); }
    // The shortest aim length that carries the character `distance` (the maximum when none does).
    float AimLengthFor(float distance) const;

private:
    float _maxDistance;
    float _fullSpeed;  // units per second of a full-force dash
    float _flight;     // seconds the longest dash flies, in whole physics steps
};

}  // namespace Autoplay
