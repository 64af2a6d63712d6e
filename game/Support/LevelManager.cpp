#include "Support/LevelManager.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "Support/GameController.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

void LevelManager::OnStart() {
    if (GameController* game = GameController::Instance()) {
        _subscriptions += game->OnLevelEnded.Subscribe(this, &LevelManager::HandleLevelEnded);
    }
    LoadLastLevelFromSave();
}

void LevelManager::OnDestroy() { _subscriptions.Clear(); }

int LevelManager::WrapLevelNumber(int levelNumber, int sceneCount) {
    // With no scene in the build there is nothing to map onto; the engine refuses the load.
    if (sceneCount <= 0) return levelNumber;
    if (levelNumber >= sceneCount - 1) levelNumber %= sceneCount;
    return levelNumber;
}

int LevelManager::NextLevelNumber(int levelNumber, int sceneCount) {
    if (levelNumber < std::numeric_limits<int>::max()) return levelNumber + 1;
    // Only a hand-edited record gets here. Going on from the same place in the cycle leads to the
    // same next scene as the true successor would, without overflowing into a negative number.
    return sceneCount > 0 ? levelNumber % sceneCount + 1 : levelNumber;
}

SLS::SaveData& LevelManager::Record() {
    SLS::SaveLoadSystem* saveLoadSystem = SLS::SaveLoadSystem::Instance();
    // A scene without a save store is a content fault; fail loudly rather than reach through null.
    if (!saveLoadSystem) throw std::logic_error("The level manager needs a SaveLoadSystem in the scene");
    return saveLoadSystem->SaveData();
}

void LevelManager::LoadLastLevelFromSave() {
    const engine::Engine& engine = GetEngine();
    const int saved = Record().CurrentLevelNumber().Value();
    const int wrapped = WrapLevelNumber(saved, engine.SceneCount());
    const int active = engine.ActiveSceneIndex();
    // The saved number itself, not the wrapped one: LoadLevel wraps again and refuses a negative.
    if (wrapped != active && active == 0) LoadLevel(saved);
}

void LevelManager::LoadLevel(int levelNumber) {
    if (levelNumber < 0) {
        throw std::invalid_argument("There is no level with such index \"" + std::to_string(levelNumber) + "\"");
    }
    engine::Engine& engine = GetEngine();
    engine.LoadScene(WrapLevelNumber(levelNumber, engine.SceneCount()));
}

void LevelManager::HandleLevelEnded(bool isVictory) {
    if (!isVictory || _wonLevelNumber) return;
    SLS::SaveDataHolder<int>& level = Record().CurrentLevelNumber();
    _wonLevelNumber = level.Value();
    level.SetValue(NextLevelNumber(level.Value(), GetEngine().SceneCount()));
    SLS::SaveLoadSystem::Instance()->PerformSave();
}

void LevelManager::LoadNextLevel() {
    SLS::SaveDataHolder<int>& level = Record().CurrentLevelNumber();
    // A won level has advanced the number already; counting it again would skip a level.
    if (!_wonLevelNumber) level.SetValue(NextLevelNumber(level.Value(), GetEngine().SceneCount()));
    // On disk before the scene changes (again after a win: a failed write then gets another go).
    SLS::SaveLoadSystem::Instance()->PerformSave();
    LoadLevel(level.Value());
}

void LevelManager::RestartLevel() {
    SLS::SaveDataHolder<int>& level = Record().CurrentLevelNumber();
    if (_wonLevelNumber) {
        // The level played again is the one just won; the saved successor would be counted on
        // top of it at its next win.
        level.SetValue(*_wonLevelNumber);
        _wonLevelNumber.reset();
        SLS::SaveLoadSystem::Instance()->PerformSave();
    }
    LoadLevel(level.Value());
}

void LevelManager::ManageLevelDependingOnWinningCondition(bool isVictory) {
    if (isVictory) {
        LoadNextLevel();
    } else {
        RestartLevel();
    }
}

}  // namespace Support
