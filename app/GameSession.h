#pragma once
// One game as a host plays it, assembled in one place for every host: the command line's runs
// (headless and in a window), the browser page, the benchmarks and the tests. Made in two steps,
// since a browser opens its canvas only once the content has loaded:
//   1. the game (GameSession's constructor): the run's clock, seed and event log, the game's event
//      logger, the engine with its systems, the player's record, the content and the first scene;
//   2. the host (Start): the host's devices (rumble, sound, the window and what it draws over the
//      scene), the host that runs the frames, the bot's fingers and the live reload around it.
// Then Run or Step plays it, and Finish (or the destructor) takes it apart in the order it was
// made, leaving the context's counts (frames, errors) for the caller to read.
//
// Several sessions may live in one process (a level edited beside the level played, two runs of a
// test): each runs on a context of its own, or on one its caller keeps beyond it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/IAudioDevice.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/IHapticsBackend.h"
#include "engine/host/PointerScript.h"

namespace engine {
class ContentBuild;
class Engine;
class EngineContext;
class HostLoop;
class IApplicationHost;
class IFileSystem;
class IHost;
class ITextOutput;
class MemoryFileSystem;
class SettingsStore;
}  // namespace engine

namespace engine::sdl {
class InputRecorder;
class SdlWindow;
class WindowHost;
}  // namespace engine::sdl

namespace engine::gl {
class SceneRenderer;
class WindowUi;
}  // namespace engine::gl

namespace Autoplay {
class Autoplayer;
class AutoplayHost;
}  // namespace Autoplay

class ContentReload;
class GameEventLogger;
class ReloadingHost;

class GameSession {
public:
    // The event log's first line ("run_started"), with the seed; the session then writes the last
    // ("run_finished") once the game is gone.
    struct RunNames {
        std::string scene;        // "build", a scene file's name
        std::string script;       // "builtin", "autoplay", a script file's name, "browser"
        std::int64_t frames = 0;  // the frame limit; 0 for none
    };

    // What the run asks for: the command line's options, the page's address, a test's case.
    struct Setup {
        // The content: the build of this folder, or the one scene file with the folder's shared
        // content.
        std::filesystem::path contentFolder;
        std::optional<std::filesystem::path> sceneFile;
        // The same content read (and checked) by the caller already, who keeps it for the
        // session's life; null: the session reads it, and a fault is its ContentProblem.
        const engine::ContentBuild* build = nullptr;
        int firstScene = 0;       // build index
        bool liveReload = false;  // the script's reload lines (and in a window F5, a save) read it afresh
        std::uint32_t seed = 1;
        bool autoplay = false;               // the bot plays, through the pointer
        std::optional<std::int64_t> levels;  // the run ends after this many level ends
        // The player's record: in this folder of `dataFiles` (the disk when null); none: a fresh
        // record in memory, never written anywhere.
        std::optional<std::filesystem::path> dataDir;
        engine::IFileSystem* dataFiles = nullptr;
        // Logged as an error as the run starts: the host could not read its storage (the record
        // then starts empty). Empty when there is nothing to say.
        std::string storageProblem;
        // The screen until the window or a script's screen line sets it; the engine's default when
        // none.
        std::optional<std::pair<int, int>> screenSize;
        // Headless: the real seconds each frame covers, unless the script's time lines say.
        float frameTime = engine::HeadlessHost::DEFAULT_FRAME_TIME;
        // Pointer events, keys, clicks, screens, frame times and reloads, before their frames.
        engine::InputScript script;
        // Where the event log goes, kept by the caller beyond the session; null: the context's
        // (none in a fresh one).
        engine::ITextOutput* eventLog = nullptr;
        // The run's first and last lines in the event log; none: neither (a test's game).
        std::optional<RunNames> run;
        bool echoLog = true;  // the debug log on standard error too
        // Systems of the caller's own (a test's probe), added after the game's.
        std::function<void(engine::Engine&)> moreSystems;
    };

    // A host around the window's, as a browser page's: it runs the frames, and carries out the
    // game's requests (quitting, web addresses, the cursor) when `application` is not null.
    struct OuterHost {
        std::unique_ptr<engine::IHost> host;
        engine::IApplicationHost* application = nullptr;
    };

    // The window to play in, with its drawing, made by the host and kept beyond the session.
    struct Window {
        Window(engine::sdl::SdlWindow& shown, engine::gl::SceneRenderer& drawing) : window(&shown), renderer(&drawing) {}

        engine::sdl::SdlWindow* window;
        engine::gl::SceneRenderer* renderer;
        std::function<OuterHost(engine::sdl::WindowHost&)> around;  // empty: none
        // Where the window's input goes, as a script a headless run replays; null: not kept.
        // Kept by the host beyond the session.
        engine::sdl::InputRecorder* recorder = nullptr;
        std::optional<std::pair<std::string, std::int64_t>> screenshot;  // a PNG file after that frame
        // Off: the scene is always drawn at full resolution (pictures to compare).
        bool adaptiveResolution = true;
        bool pacedOutside = false;   // frames as fast as they are drawn (a benchmark)
        bool watchForPlayer = true;  // with the live reload: a save in the content folder, or F5, reloads
    };

    // What the host brings to the game.
    struct Devices {
        std::unique_ptr<engine::IHapticsBackend> haptics;  // null: silent (the event log still sees the calls)
        std::unique_ptr<engine::IAudioDevice> audio;       // null: none is opened
        std::optional<Window> window;                      // none: headless
    };

    // On `context` when given, which the caller keeps beyond the session (the counts are read
    // there after Finish); else on a context of its own.
    explicit GameSession(Setup setup, engine::EngineContext* context = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Whether the first scene loaded; nothing plays otherwise.
    bool Loaded() const { return _loaded; }
    // The content fault that kept it from loading, as reading or installing the content threw it
    // (ContentError's text); empty when none was thrown. A scene that fails as it is built logs
    // its own error instead.
    const std::string& ContentProblem() const { return _contentProblem; }

    // The host and its devices around the loaded game; once, and only when it has loaded.
    void Start(Devices devices);
    // Frames until `frames` have run (no limit when empty) or the host ends the run; the number run.
    std::int64_t Run(std::optional<std::int64_t> frames);
    // One frame; false once the host has ended the run.
    bool Step();

    // Takes the game apart (hosts, engine, record, logger, in that order), then logs an error when
    // the run stopped short of the level ends asked for, and writes the run's last line. Once; the
    // destructor calls it if the caller has not.
    void Finish();

    engine::EngineContext& Context() { return *_context; }
    // The engine and the player's record, until Finish.
    engine::Engine& Engine() { return *_engine; }
    const engine::SettingsStore& Settings() const;
    // The level ends seen since Start, by outcome (after Finish too).
    int LevelsWon() const;
    int LevelsLost() const;
    // Which script line stopped the run, and why; empty when none did (after Finish too).
    const std::string& ScriptProblem() const;
    // The window's host from Start with a window until Finish; null otherwise.
    const engine::sdl::WindowHost* WindowHost() const { return _windowHost.get(); }

private:
    // The systems the game runs on, in their order.
    void AddSystems();
    void LoadContent();
    engine::IHost& StartWindow(Window& window, std::unique_ptr<engine::IAudioDevice> audio);
    void TakeApart();

    Setup _setup;
    std::unique_ptr<engine::EngineContext> _ownContext;  // null when running on the caller's
    engine::EngineContext* _context;

    // In the order made; taken apart in reverse (Finish).
    std::unique_ptr<GameEventLogger> _events;           // outlives the engine: its teardown is logged too
    std::unique_ptr<engine::MemoryFileSystem> _memory;  // a record in memory lives on it
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::ContentBuild> _ownBuild;  // when the session read it
    Autoplay::Autoplayer* _bot = nullptr;             // the engine's, when the bot plays
    std::unique_ptr<ContentReload> _reload;
    bool _loaded = false;
    std::string _contentProblem;

    std::unique_ptr<engine::IHapticsBackend> _previousHaptics;
    bool _hapticsSet = false;
    std::unique_ptr<engine::HeadlessHost> _headless;
    std::unique_ptr<engine::sdl::WindowHost> _windowHost;
    std::unique_ptr<engine::IHost> _outerHost;
    bool _applicationHostSet = false;
    std::unique_ptr<engine::gl::WindowUi> _ui;
    std::unique_ptr<Autoplay::AutoplayHost> _played;
    std::unique_ptr<ReloadingHost> _reloading;
    std::unique_ptr<engine::HostLoop> _loop;
    // What the hosts saw, kept past Finish.
    int _levelsWon = 0;
    int _levelsLost = 0;
    std::string _scriptProblem;
    bool _finished = false;
};
