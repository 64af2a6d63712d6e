#include "editor/PlayedLevel.h"

#include <stdexcept>
#include <utility>

namespace {

GameSession::Setup SetupFor(const engine::ContentBuild& build, const std::filesystem::path& contentFolder,
                            const std::filesystem::path& sceneFile, bool bot, std::uint32_t seed) {
    GameSession::Setup setup;
    setup.contentFolder = contentFolder;
    setup.sceneFile = sceneFile;
    setup.build = &build;
    setup.seed = seed;
    setup.autoplay = bot;
    // No data folder: the record is a fresh one in memory. No run names: a try is not a run of the
    // program, and stopping it short of a level end is no fault.
    return setup;
}

}  // namespace

PlayedLevel::PlayedLevel(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile, const std::string& text,
                         bool bot, std::uint32_t seed)
    : _build(engine::ContentBuild::OfSceneText(contentFolder, sceneFile, text)),
      _session(std::make_unique<GameSession>(SetupFor(_build, contentFolder, sceneFile, bot, seed))) {
    if (!_session->ContentProblem().empty()) throw std::runtime_error(_session->ContentProblem());
    if (!_session->Loaded()) throw std::runtime_error("the level \"" + sceneFile.string() + "\" couldn't be loaded");
}

PlayedLevel::~PlayedLevel() = default;

PlayedLevel::Ends PlayedLevel::RunHeadless(std::int64_t frames) {
    if (!_started) {
        _session->Start({});
        _started = true;
    }
    // Counted from this call: a script may run a level in several steps.
    const int wonBefore = _session->LevelsWon();
    const int lostBefore = _session->LevelsLost();
    Ends ends;
    while (ends.frames < frames) {
        ++ends.frames;
        const bool going = _session->Step();
        ends.won = _session->LevelsWon() - wonBefore;
        ends.lost = _session->LevelsLost() - lostBefore;
        if (!going || ends.won + ends.lost > 0) break;
    }
    return ends;
}

std::int64_t PlayedLevel::RunInWindow(GameSession::Window window, std::optional<std::int64_t> frames) {
    if (_started) return 0;
    _started = true;
    GameSession::Devices devices;
    devices.window = std::move(window);
    _session->Start(std::move(devices));
    return _session->Run(frames);
}
