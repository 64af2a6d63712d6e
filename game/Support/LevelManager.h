#pragma once
// Maps the saved level number to a scene of the build (levels cycle through the scenes in build
// order while the number keeps growing), restores the saved level at launch, advances and
// restarts.
#include <optional>

#include "Support/MonoSingleton.h"
#include "engine/core/Event.h"

namespace Support {

namespace SLS {
class SaveData;
}

class LevelManager : public MonoSingleton<LevelManager> {
public:
    // Asks for the scene of `levelNumber` (loaded at the end of the frame). Throws
    // std::invalid_argument for a negative number; nothing is loaded then.
    void LoadLevel(int levelNumber);
    // Adds one to the saved number (unless this level's win already did), saves it to disk, then
    // loads its scene.
    void LoadNextLevel();
    // Reloads the scene of the saved number; nothing is changed or saved. After a win the level
    // just won is played again: its own number goes back into the record, and to disk.
    void RestartLevel();
    void ManageLevelDependingOnWinningCondition(bool isVictory);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // Only a game running in the first scene of the build switches to the saved level.
    void LoadLastLevelFromSave();
    // A win is saved at once, as the next level's number: a player who quits on the win screen
    // goes on from there.
    void HandleLevelEnded(bool isVictory);

    static int WrapLevelNumber(int levelNumber, int sceneCount);
    static int NextLevelNumber(int levelNumber, int sceneCount);
    static SLS::SaveData& Record();

    engine::Connections _subscriptions;  // ended on destruction
    std::optional<int> _wonLevelNumber;  // the number this scene was played as, once it is won
};

}  // namespace Support
