#pragma once
// Carries the three moments of a level's flow as events. It loads nothing itself: the level end
// screens, the transition and the level manager react to these.
#include "Support/MonoSingleton.h"
#include "engine/core/Event.h"

namespace Support {

class GameController : public MonoSingleton<GameController> {
public:
    // Once per level: true for a win, false for a loss.
    engine::Event<GameController, bool> OnLevelEnded;
    // Each time the next level is asked for.
    engine::Event<GameController> OnNextLevelLoaded;
    // Each time a restart is asked for.
    engine::Event<GameController> OnLevelRestart;

    // The first call decides the outcome and plays its haptic; later calls do nothing.
    void EndLevel(bool isVictory);
    void LoadNextLevel();
    void RestartLevel();

    bool IsLevelEnded() const { return _isLevelEnded; }

private:
    // Never reset: the next scene brings a fresh controller.
    bool _isLevelEnded = false;
};

}  // namespace Support
