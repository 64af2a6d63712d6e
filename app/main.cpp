// The game's executable. Until the window lands it runs headless: the built-in scene with a
// scripted gesture, writing the event log of the run.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/HeadlessHost.h"

namespace {

constexpr const char* USAGE = R"(Usage: riposte [options]

Runs Riposte. This build has no window yet: it runs headless, playing the built-in scene with a
scripted gesture and writing one JSON line per game event.

Options:
  --frames N         frames to run (default 240, at a fixed 1/60 s each)
  --script FILE      pointer events to play instead of the built-in gesture; lines of
                     "<frame> down|move|up <pointer> <x> <y>" ("#" starts a comment)
  --scene FILE       scene file to play (default: the built-in scene in the content folder)
  --data-dir DIR     folder of the settings store (default: $XDG_DATA_HOME/riposte,
                     else ~/.local/share/riposte)
  --event-log FILE   write the event log to FILE instead of standard output
  --seed N           seed of the random numbers (default 1)
  --help             show this text
)";

// A press, a drag to the right and a release: the input surface reports a swipe to the right.
constexpr const char* BUILT_IN_SCRIPT = R"(
10 down 0 200 300
11 move 0 212 300
12 move 0 224 301
13 move 0 236 302
14 move 0 248 302
15 up   0 254 302
60 down 0 400 400
62 up   0 400 400
)";

struct Options {
    long frames = 240;
    std::optional<std::string> script;
    std::string scene = std::string(RIPOSTE_CONTENT_DIR) + "/scenes/builtin.json";
    std::optional<std::string> dataDir;
    std::optional<std::string> eventLog;
    unsigned seed = 1;
};

bool ParseNumber(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

// Returns an exit code when the program should stop here.
std::optional<int> ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "riposte: " << arg << " needs a value\n";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
        const char* v = nullptr;
        long number = 0;
        if (arg == "--frames") {
            if (!(v = value())) return 2;
            if (!ParseNumber(v, number)) { std::cerr << "riposte: --frames takes a whole number, not \"" << v << "\"\n"; return 2; }
            options.frames = number;
        } else if (arg == "--seed") {
            if (!(v = value())) return 2;
            if (!ParseNumber(v, number)) { std::cerr << "riposte: --seed takes a whole number, not \"" << v << "\"\n"; return 2; }
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--script") {
            if (!(v = value())) return 2;
            options.script = v;
        } else if (arg == "--scene") {
            if (!(v = value())) return 2;
            options.scene = v;
        } else if (arg == "--data-dir") {
            if (!(v = value())) return 2;
            options.dataDir = v;
        } else if (arg == "--event-log") {
            if (!(v = value())) return 2;
            options.eventLog = v;
        } else {
            std::cerr << "riposte: unknown option \"" << arg << "\"\n" << USAGE;
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseArguments(argc, argv, options)) return *exitCode;

    // Declared before the engine so that it outlives the engine's teardown, which may still log.
    std::ofstream logFile;
    engine::Log::SetEcho(true);
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Engine engine;
    engine.AddSystem<engine::PointerInput>();
    engine.SetSettings(std::make_unique<engine::SettingsStore>(
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::SettingsStore::DefaultDirectory()));

    if (options.eventLog) {
        logFile.open(*options.eventLog);
        if (!logFile) {
            std::cerr << "riposte: can't write the event log to \"" << *options.eventLog << "\"\n";
            return 1;
        }
        engine::EventLog::SetOutput(&logFile);
    } else {
        engine::EventLog::SetOutput(&std::cout);
    }

    const std::string sceneFile = options.scene;
    engine.Scenes().Add("builtin", [&engine, sceneFile](engine::Scene& scene) {
        engine::SceneFileReader::ReadFile(sceneFile, scene, engine);
    });
    if (!engine.LoadSceneNow(0)) {
        std::cerr << "riposte: the scene couldn't be loaded (see the error above)\n";
        return 1;
    }

    std::vector<engine::ScriptedPointerEvent> script;
    try {
        if (options.script) {
            std::ifstream in(*options.script);
            if (!in) {
                std::cerr << "riposte: can't read the script \"" << *options.script << "\"\n";
                return 1;
            }
            script = engine::HeadlessHost::ParseScript(in, *options.script);
        } else {
            std::istringstream in(BUILT_IN_SCRIPT);
            script = engine::HeadlessHost::ParseScript(in, "built-in script");
        }
    } catch (const std::exception& e) {
        std::cerr << "riposte: " << e.what() << "\n";
        return 1;
    }

    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "riposte: this build has no window yet; running headless\n";
    }
    engine::HeadlessHost host(engine);
    host.SetScript(std::move(script));
    engine::EventLog::Write("run_started", {{"scene", sceneFile}, {"frames", options.frames}, {"seed", options.seed}});
    host.Run(options.frames);
    engine::EventLog::Write("run_finished", {{"frames", engine::Time::FrameCount()},
                                             {"errors", engine::Log::Count(engine::LogType::Error) +
                                                            engine::Log::Count(engine::LogType::Exception)}});
    std::cerr << "riposte: ran " << engine::Time::FrameCount() << " frames headless ("
              << engine::Time::TimeSinceStart() << " s of game time)\n";
    return 0;
}
