#include "editor/PlayedLevel.h"

#include <stdexcept>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"

PlayedLevel::PlayedLevel(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile, const std::string& text, bool bot,
                         std::uint32_t seed) {
    const engine::EngineContext::Scope entered(_context);
    engine::Random::Seed(seed);
    engine::Time::Reset();
    _engine = std::make_unique<engine::Engine>(_context);
    _engine->AddSystem<engine::PointerInput>();
    if (bot) _bot = &_engine->AddSystem<Autoplay::Autoplayer>();
    _engine->SetSettings(std::make_unique<engine::SettingsStore>("/riposte-level-being-tried", _files));
    try {
        const engine::ContentBuild build = engine::ContentBuild::OfSceneText(contentFolder, sceneFile, text);
        build.Install(*_engine);
        if (!_engine->LoadSceneNow(0)) throw std::runtime_error("the level \"" + sceneFile.string() + "\" couldn't be loaded");
    } catch (...) {
        // Torn down on its own context, as it was made.
        _engine.reset();
        throw;
    }
}

PlayedLevel::~PlayedLevel() {
    const engine::EngineContext::Scope entered(_context);
    _engine.reset();
}

PlayedLevel::Ends PlayedLevel::RunHeadless(std::int64_t frames) {
    const engine::EngineContext::Scope entered(_context);
    engine::HeadlessHost host(*_engine);
    Autoplay::AutoplayHost played(host, _bot, 1);
    engine::HostLoop loop(*_engine, played);
    Ends ends;
    ends.frames = loop.Run(frames);
    ends.won = played.LevelEnds().Won();
    ends.lost = played.LevelEnds().Lost();
    return ends;
}
