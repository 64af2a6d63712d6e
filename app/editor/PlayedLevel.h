#pragma once
// The level being edited, played: a second engine on a context of its own, built from the
// document's text as it is now, with a record of its own kept in memory (a try of a level never
// touches the player's). The editing engine and its scene are never seen by it, so stopping is
// dropping this object. The game's assembly is in one place (the constructor) so that it can
// move to the game session when the program builds one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/platform/MemoryFileSystem.h"

namespace engine {
class Engine;
}

namespace Autoplay {
class Autoplayer;
}

class PlayedLevel {
public:
    // Frames a headless try gives the bot before it counts as not won: three minutes of play.
    static constexpr std::int64_t BOT_FRAME_LIMIT = 60 * 180;

    // A faulty text throws engine::ContentError, naming `sceneFile` and the place.
    PlayedLevel(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile, const std::string& text, bool bot,
                std::uint32_t seed = 1);
    ~PlayedLevel();
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    engine::Engine& GetEngine() { return *_engine; }
    engine::EngineContext& Context() { return _context; }
    // The bot, when it plays; null otherwise.
    Autoplay::Autoplayer* Bot() const { return _bot; }

    struct Ends {
        int won = 0;
        int lost = 0;
        std::int64_t frames = 0;  // frames run
    };
    // Runs headless, at the fixed frame time, until `frames` have run or the first level end.
    Ends RunHeadless(std::int64_t frames);

private:
    engine::EngineContext _context;
    engine::MemoryFileSystem _files;  // before the engine, whose store keeps the record on it
    std::unique_ptr<engine::Engine> _engine;
    Autoplay::Autoplayer* _bot = nullptr;
};
