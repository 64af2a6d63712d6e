#pragma once
// The level being edited, played: a game session of its own (its own engine and context) built
// from the document's text as it is now, with a record kept in memory (a try of a level never
// touches the player's). The editing engine and its scene are never seen by it, so stopping is
// dropping this object. Played headless (the editor's script, the bot's try) or in the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSession.h"
#include "engine/content/ContentBuild.h"

namespace engine {
class Engine;
class EngineContext;
}  // namespace engine

class PlayedLevel {
public:
    // Frames a headless try gives the bot before it counts as not won: three minutes of play.
    static constexpr std::int64_t BOT_FRAME_LIMIT = 60 * 180;

    // A faulty text throws engine::ContentError, naming `sceneFile` and the place; a level that
    // fails as it is built throws std::runtime_error.
    PlayedLevel(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile, const std::string& text, bool bot,
                std::uint32_t seed = 1);
    ~PlayedLevel();
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    engine::Engine& GetEngine() { return _session->Engine(); }
    engine::EngineContext& Context() { return _session->Context(); }

    struct Ends {
        int won = 0;
        int lost = 0;
        std::int64_t frames = 0;  // frames run
    };
    // Runs headless, at the fixed frame time, until `frames` have run or the next level end.
    Ends RunHeadless(std::int64_t frames);

    // Plays in a window until `frames` have run (no limit when empty) or its host ends the run;
    // the number run. Once, and never after a headless run.
    std::int64_t RunInWindow(GameSession::Window window, std::optional<std::int64_t> frames);

private:
    const engine::ContentBuild _build;  // read and checked here; the session plays it
    std::unique_ptr<GameSession> _session;
    bool _started = false;
};
