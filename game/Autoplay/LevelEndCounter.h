#pragma once
// Counts the level ends of a run, won and lost, across scene changes: every scene brings its own
// game controller, which this follows as it appears.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Support {
class GameController;
}

namespace Autoplay {

class LevelEndCounter {
public:
    // Follows the game controller of the scene now active (a new scene's, once it is there).
    void Follow();

    int Ends() const { return _won + _lost; }
    int Won() const { return _won; }
    int Lost() const { return _lost; }

private:
    void OnLevelEnded(bool isVictory) { ++(isVictory ? _won : _lost); }

    engine::Ref<Support::GameController> _followed;
    engine::ScopedConnection _connection;
    int _won = 0;
    int _lost = 0;
};

}  // namespace Autoplay
