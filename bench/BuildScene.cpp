/*
 * Sets up an engine from the content folder with a fixed random seed and a reset clock, then loads
 * one scene into it.
 */
#include "BuildScene.h"

#include "engine/content/ContentBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

BuildScene::BuildScene(int buildIndex, const std::string& dataName) : _data(std::filesystem::temp_directory_path() / dataName) {
    const engine::ContentBuild build = engine::ContentBuild::Read(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "content");
    engine::Log::SetEcho(false);
    engine::Random::Seed(1);
    engine::Time::Reset();
    // A run cut short leaves its folder behind, and its settings must not reach this one.
    std::filesystem::remove_all(_data);
    _engine = std::make_unique<engine::Engine>();
    _engine->AddSystem<engine::PointerInput>();
    _engine->SetSettings(std::make_unique<engine::SettingsStore>(_data));
    build.Install(*_engine);
    _engine->GetOrAddSystem<engine::PhysicsWorld>();
    _loaded = _engine->LoadSceneNow(buildIndex);
}

BuildScene::~BuildScene() {
    // Members outlive this body, so without the reset the engine would still exist while its
    // folder is deleted.
    _engine.reset();
    std::filesystem::remove_all(_data);
}

}  // namespace bench
