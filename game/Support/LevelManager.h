#pragma once
// Maps the saved level number to a scene of the build (levels cycle through the scenes in build
// order while the number keeps growing), restores the saved level at launch, advances and
// restarts.
#include "Support/MonoSingleton.h"

namespace Support {

namespace SLS {
class SaveData;
}

class LevelManager : public MonoSingleton<LevelManager> {
public:
    // Asks for the scene of `levelNumber` (loaded at the end of the frame). Throws
    // std::invalid_argument for a negative number; nothing is loaded then.
    void LoadLevel(int levelNumber);
    // Adds one to the saved number, saves it to disk, then loads its scene.
    void LoadNextLevel();
    // Reloads the scene of the saved number; nothing is changed or saved.
    void RestartLevel();
    void ManageLevelDependingOnWinningCondition(bool isVictory);

protected:
    void OnStart() override;

private:
    // Only a game running in the first scene of the build switches to the saved level.
    void LoadLastLevelFromSave();

    static int WrapLevelNumber(int levelNumber, int sceneCount);
    static int NextLevelNumber(int levelNumber, int sceneCount);
    static SLS::SaveData& Record();
};

}  // namespace Support
