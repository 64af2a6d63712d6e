#include "Ingame/PlayerEventController.h"

#include "Ingame/PlayerAnimationController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "Support/VibrationController.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

namespace {
// The companions are found, not authored: the hub has no fields of its own in content.
}  // namespace

void PlayerEventController::OnCreate() {
    MonoSingleton::OnCreate();
    // A companion that is not there leaves its reference missing; nothing is reported.
    _statsController = GetComponent<PlayerStatsController>();
    _movementController = GetComponent<PlayerMovementController>();
    _animationController = GetComponent<PlayerAnimationController>();
}

const PlayerData* PlayerEventController::Data() const {
    const PlayerStatsController* stats = StatsController();
    return stats ? stats->Data() : nullptr;
}

void PlayerEventController::PerformDash(engine::Vec3 dashingDirection) {
    Support::VibrationController::Vibrate(Support::HapticKind::Selection);
    OnDashPerformed.Raise(dashingDirection);
}

}  // namespace Ingame
