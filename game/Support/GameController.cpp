#include "Support/GameController.h"

#include "Support/VibrationController.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

void GameController::EndLevel(bool isVictory) {
    if (_isLevelEnded) return;
    // Set before anything else, so a subscriber ending the level again during the raise is ignored.
    _isLevelEnded = true;
    VibrationController::Vibrate(isVictory ? HapticKind::Success : HapticKind::Failure);
    OnLevelEnded.Raise(isVictory);
}

void GameController::LoadNextLevel() { OnNextLevelLoaded.Raise(); }

void GameController::RestartLevel() { OnLevelRestart.Raise(); }

}  // namespace Support
