#pragma once
// A level that plays the game's own sounds: the sounds file of the content loaded first (its clips
// and the "Sounds" template), then `level`, then an instance of the template in the live scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

namespace audio_tests {

inline const std::filesystem::path SOUNDS_FILE = std::filesystem::path(RIPOSTE_CONTENT_DIR) / "sounds" / "sounds.json";

// Loads the sounds and `level` and places the sound bank; false (with a test failure) when either
// does not load.
inline bool LoadLevelWithSounds(testing_support::TestWorld& world, const std::string& level) {
    engine::Scene sounds{"Sounds"};
    engine::SceneFileReader::ReadFile(SOUNDS_FILE, sounds, world.Engine());
    world.Engine().Scenes().Add(
        "Level", [&world, level](engine::Scene& scene) { engine::SceneFileReader::ReadText(level, "level.json", scene, world.Engine()); });
    if (!world.Engine().LoadSceneNow(0)) {
        ADD_FAILURE() << "the level did not load";
        return false;
    }
    const engine::SceneObject* bank = world.Engine().Templates().Find("Sounds");
    if (bank == nullptr) {
        ADD_FAILURE() << "the sounds file has no Sounds template";
        return false;
    }
    world.Engine().Instantiate(*bank);
    return true;
}

}  // namespace audio_tests
