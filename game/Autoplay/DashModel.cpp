/*
 * Turns the player's dash figures into a speed and a flight time, from which Travel predicts a
 * distance; AimLengthFor inverts Travel by bisection.
 */
#include "Autoplay/DashModel.h"

#include <algorithm>

#include "Ingame/PlayerMovementController.h"

namespace Autoplay {

using Ingame::PlayerMovementController;

DashModel::DashModel(const PlayerView& player)
    : _maxDistance(player.maxDashDistance),
      _fullSpeed(player.mass > 0.0f ? player.dashForce / player.mass : 0.0f),
      _flight(static_cast<float>(PlayerMovementController::FlightSteps(player.physicsStep)) * player.physicsStep) {}

float DashModel::Travel(float aimLength) const {
    if (_maxDistance <= 0.0f || aimLength <= 0.0f) return 0.0f;
    const float length = std::min(aimLength, _maxDistance);
    const float fraction = length / _maxDistance;
    const float factor = fraction > PlayerMovementController::FULL_FORCE_FRACTION ? 1.0f : fraction;
    // With a maximum of 4, a full speed of 10 and 0.3 s of flight, an aim of 4 gives min(4, 3) =
    // 3.
    return std::min(length, factor * _fullSpeed * _flight);
}

float DashModel::AimLengthFor(float distance) const {
    if (distance <= 0.0f) return 0.0f;
    if (Travel(_maxDistance) < distance) return _maxDistance;
    // Travel grows with the aim length (with a step up at the full-force share): halve the range.
    float low = 0.0f;
    float high = _maxDistance;
    for (int i = 0; i < 24; ++i) {
        const float middle = 0.5f * (low + high);
        (Travel(middle) >= distance ? high : low) = middle;
    }
    // The upper bound passed the test at every step, so this aim covers the distance, while the
    // lower one may fall just short.
    return high;
}

}  // namespace Autoplay
