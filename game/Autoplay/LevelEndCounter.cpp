/*
 * Subscribes to the current game controller's level-end event once per controller, so calling it
 * repeatedly does not count an end twice.
 */
#include "Autoplay/LevelEndCounter.h"

#include "Support/GameController.h"

namespace Autoplay {

void LevelEndCounter::Follow() {
    Support::GameController* game = Support::GameController::Instance();
    if (game == nullptr || game == _followed.Get()) return;
    _followed = game;
    _connection = game->OnLevelEnded.Subscribe(this, &LevelEndCounter::OnLevelEnded);
}

}  // namespace Autoplay
