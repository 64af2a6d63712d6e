#include "HeadlessRun.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "BuiltInScript.h"
#include "ContentFolder.h"
#include "ContentReload.h"
#include "GameEventLogger.h"
#include "ReloadingHost.h"
#include "WindowRun.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/host/PointerScript.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Executable.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Screen.h"

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A data folder that does not exist yet is made by the first save; anything else in its place
// would make every save fail, so the run does not start. Gives the reason it is refused.
std::optional<std::string> DataFolderRefusal(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    std::string problem;
    if (ec && ec != std::errc::no_such_file_or_directory) problem = ec.message();
    else if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) problem = "it is not a folder";
    if (problem.empty()) return std::nullopt;
    return "can't keep the settings in " + Quoted(folder) + ": " + problem;
}

// Where the in-memory record of a headless run says it is, should a message name it.
const std::filesystem::path MEMORY_FOLDER = "/riposte-in-memory";

// "1 frame", "2 frames".
std::string Count(std::int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

ExitStatus HeadlessRun::Fail(ExitStatus status, const std::string& reason) {
    std::cerr << "riposte: " << reason << "\n";
    return status;
}

ExitStatus HeadlessRun::FindContent(std::filesystem::path& content) const {
    if (_options.content) {
        content = *_options.content;
        std::error_code ec;
        if (!std::filesystem::is_directory(content, ec)) {
            return Fail(ExitStatus::BadInput, "the content folder " + Quoted(content) + " is not a folder");
        }
        return ExitStatus::Success;
    }
    const std::filesystem::path executable = engine::Executable::Location(_argv0.c_str());
    if (auto found = ContentFolder::Find(executable)) {
        content = *found;
        return ExitStatus::Success;
    }
    std::string looked;
    for (const auto& candidate : ContentFolder::Candidates(executable)) looked += (looked.empty() ? "" : ", ") + Quoted(candidate);
    return Fail(ExitStatus::BadInput,
                "can't find the content folder" + (looked.empty() ? std::string() : " (looked in " + looked + ")") + "; give --content DIR");
}

ExitStatus HeadlessRun::ReadInputs(Inputs& inputs) const {
    // Everything the run was given is checked before the first frame, so that a bad argument
    // never shows as a quiet run of something else.
    std::filesystem::path& content = inputs.contentFolder;
    if (const ExitStatus found = FindContent(content); found != ExitStatus::Success) return found;

    std::string error;
    if (_options.scene) {
        inputs.sceneFile = *_options.scene;
        std::string text;
        if (!engine::TextFile::Read(inputs.sceneFile, text, error)) {
            return Fail(ExitStatus::BadInput, "can't read the scene " + Quoted(inputs.sceneFile) + ": " + error);
        }
    } else {
        inputs.sceneFile = content / engine::ContentBuild::BUILD_FILE;
    }
    try {
        inputs.build = BuildLoading::Check(content, _options.scene ? std::optional(inputs.sceneFile) : std::nullopt);
    } catch (const engine::ContentError& e) {
        return Fail(ExitStatus::BadContent, e.what());
    }

    try {
        if (_options.script) {
            std::string text;
            if (!engine::TextFile::Read(*_options.script, text, error)) {
                return Fail(ExitStatus::BadInput, "can't read the script " + Quoted(*_options.script) + ": " + error);
            }
            inputs.script = engine::PointerScript::ParseInput(text, *_options.script);
        } else if (!_options.autoplay) {
            inputs.script = engine::PointerScript::ParseInput(BUILT_IN_SCRIPT, "built-in script");
        }
    } catch (const engine::ScriptError& e) {
        return Fail(ExitStatus::BadInput, e.what());
    }

    if (_options.dataDir) {
        inputs.dataDir = *_options.dataDir;
        if (auto refused = DataFolderRefusal(*inputs.dataDir)) return Fail(ExitStatus::BadInput, *refused);
    }

    inputs.eventLogName = _options.eventLog ? Quoted(*_options.eventLog) : "standard output";
    if (_options.eventLog) {
        inputs.eventLog = engine::OutputFile::Open(*_options.eventLog, error);
        if (!inputs.eventLog) return Fail(ExitStatus::WriteFailed, "can't write the event log to " + inputs.eventLogName + ": " + error);
    } else {
        inputs.eventLog = engine::OutputFile::StandardOutput();
    }
    return ExitStatus::Success;
}

ExitStatus HeadlessRun::ReadWindowInputs(Inputs& inputs, WindowRun* window) const {
    if (!window) return ExitStatus::Success;
    // A person plays the window: their own record, unless another folder was given.
    if (!inputs.dataDir) {
        inputs.dataDir = engine::SettingsStore::DefaultDirectory();
        if (auto refused = DataFolderRefusal(*inputs.dataDir)) return Fail(ExitStatus::BadInput, *refused);
    }
    std::string error;
    if (_options.record && !window->OpenRecording(*_options.record, error)) {
        return Fail(ExitStatus::WriteFailed, "can't write the recording to " + Quoted(*_options.record) + ": " + error);
    }
    return ExitStatus::Success;
}

std::optional<std::int64_t> HeadlessRun::FrameLimit(bool windowed, const engine::InputScript& script) const {
    if (_options.framesGiven) return _options.frames;
    // Headless, a run whose levels never end still ends (and says so).
    if (_options.levels) {
        if (windowed) return std::nullopt;
        const double frameTime = _options.frameTime.value_or(engine::HeadlessHost::DEFAULT_FRAME_TIME);
        return static_cast<std::int64_t>(std::ceil(Options::LEVELS_SECONDS_LIMIT / frameTime));
    }
    // A replay plays to its end, however long the recording.
    if (_options.script) return script.LastFrame();
    return windowed ? std::nullopt : std::optional(Options::DEFAULT_FRAMES);
}

HeadlessRun::Outcome HeadlessRun::Play(Inputs& inputs, WindowRun* window) const {
    engine::Log::SetEcho(true);
    engine::Random::Seed(_options.seed);
    engine::Time::Reset();
    engine::EventLog::SetOutput(inputs.eventLog.get());
    // File names without their folders: the same run logs the same line on any machine.
    auto name = [](const std::optional<std::string>& file, const char* none) {
        return file ? std::filesystem::path(*file).filename().string() : std::string(none);
    };
    engine::EventLog::Write("run_started", {{"scene", name(_options.scene, "build")},
                                            {"script", _options.autoplay ? std::string("autoplay") : name(_options.script, "builtin")},
                                            {"frames", inputs.frames.value_or(0)},
                                            {"seed", _options.seed}});

    Outcome outcome;
    outcome.windowed = window != nullptr;
    {
        GameEventLogger gameEvents;
        // Before the engine, whose store keeps the record on it.
        engine::MemoryFileSystem memory;
        engine::Engine engine(engine::EngineContext::Current());  // the run's (see Run)
        gameEvents.Watch(engine);
        engine.AddSystem<engine::PointerInput>();
        if (_options.autoplay) engine.AddSystem<Autoplay::Autoplayer>();
        auto store = inputs.dataDir ? std::make_unique<engine::SettingsStore>(*inputs.dataDir)
                                    : std::make_unique<engine::SettingsStore>(MEMORY_FOLDER, memory);
        const engine::SettingsStore& settings = *store;
        outcome.settingsFile = settings.FilePath();
        engine.SetSettings(std::move(store));
        // The window sets the screen to its own size as it opens; headless, this is the screen.
        if (_options.windowSize) engine::Screen::SetSize(_options.windowSize->first, _options.windowSize->second);
        // Checked before the first frame: what fails here was changed on disk since.
        try {
            inputs.build.Install(engine);  // its level manager moves on to the saved level
            outcome.sceneLoaded = engine.LoadSceneNow(0);
        } catch (const engine::ContentError& e) {
            engine::Log::Error(e.what());
        }
        ContentReload reload(inputs.contentFolder, _options.scene ? std::optional(inputs.sceneFile) : std::nullopt);
        if (outcome.sceneLoaded && window) {
            // A person plays the window: the built-in gesture is only for headless runs.
            WindowRun::Result played = window->Play(engine, _options, inputs.build.Folder(),
                                                    _options.script ? inputs.script : engine::InputScript{}, inputs.frames, reload);
            outcome.windowProblem = std::move(played.problem);
            outcome.scriptProblem = std::move(played.scriptProblem);
            outcome.levelsWon = played.levelsWon;
            outcome.levelsLost = played.levelsLost;
        }
        if (outcome.sceneLoaded && !window) {
            engine::HeadlessHost host(engine, _options.frameTime.value_or(engine::HeadlessHost::DEFAULT_FRAME_TIME));
            std::vector<engine::ScriptedReload> reloads = inputs.script.reloads;
            host.SetScript(std::move(inputs.script));
            Autoplay::AutoplayHost played(host, engine.GetSystem<Autoplay::Autoplayer>(), _options.levels);
            ReloadingHost reloading(played, engine, reload, std::move(reloads));
            engine::HostLoop(engine, reloading).Run(inputs.frames);
            outcome.scriptProblem = host.ScriptProblem();
            outcome.levelsWon = played.LevelEnds().Won();
            outcome.levelsLost = played.LevelEnds().Lost();
            if (_options.screenshot) outcome.windowProblem = "no screenshot without a window";
        }
        outcome.failedSaves = settings.FailedSaves();
    }
    // Stopping short of the level ends asked for is no success: the levels did not all end.
    if (const int ends = outcome.levelsWon + outcome.levelsLost; outcome.sceneLoaded && _options.levels && ends < *_options.levels) {
        engine::Log::Error("the run stopped after " + Count(engine::Time::FrameCount(), "frame") + " with " + Count(ends, "level end") +
                           " of the " + std::to_string(*_options.levels) + " asked for");
    }
    // Written after the scene is gone, so that errors of its teardown are counted too.
    if (outcome.sceneLoaded) {
        engine::EventLog::Write("run_finished", {{"frames", engine::Time::FrameCount()},
                                                 {"errors", engine::Log::ErrorCount()},
                                                 {"warnings", engine::Log::Count(engine::LogType::Warning)}});
    }
    return outcome;
}

ExitStatus HeadlessRun::Verdict(const Inputs& inputs, const Outcome& outcome) const {
    if (!outcome.sceneLoaded) {
        return Fail(ExitStatus::BadInput, "the scene " + Quoted(inputs.sceneFile) + " couldn't be loaded (the error above says why)");
    }
    std::cerr << "riposte: ran " << Count(engine::Time::FrameCount(), "frame") << (outcome.windowed ? " in a window (" : " headless (")
              << engine::EventLog::FormatSeconds(engine::Time::TimeSinceStart()) << " s of game time)\n";
    if (_options.levels || _options.autoplay) {
        const int ends = outcome.levelsWon + outcome.levelsLost;
        std::cerr << "riposte: " << Count(ends, "level end") << ": " << outcome.levelsWon << " won, " << outcome.levelsLost << " lost\n";
    }
    ExitStatus status = ExitStatus::Success;
    // The run stopped short of what the script asked; only a lost write weighs more.
    if (!outcome.scriptProblem.empty()) status = Fail(ExitStatus::BadInput, outcome.scriptProblem);
    if (outcome.eventLogLost) {
        status = Fail(ExitStatus::WriteFailed,
                      "the event log couldn't be written to " + inputs.eventLogName + ": " + inputs.eventLog->Error());
    }
    if (!outcome.windowProblem.empty()) status = Fail(ExitStatus::WriteFailed, outcome.windowProblem);
    if (outcome.failedSaves > 0) {
        status = Fail(ExitStatus::WriteFailed, "the settings couldn't be saved to " + Quoted(outcome.settingsFile) + " (" +
                                                   Count(static_cast<std::int64_t>(outcome.failedSaves), "failed save") + ", see above)");
    }
    if (status == ExitStatus::Success && engine::Log::ErrorCount() > 0) {
        status = Fail(ExitStatus::ErrorsLogged,
                      "the run logged " + Count(static_cast<std::int64_t>(engine::Log::ErrorCount()), "error") + " (see above)");
    }
    return status;
}

ExitStatus HeadlessRun::Run() {
    // The run's clock, log and event log: set up before the engine, read after it is gone.
    engine::EngineContext context;
    const engine::EngineContext::Scope entered(context);
    Inputs inputs;
    if (const ExitStatus read = ReadInputs(inputs); read != ExitStatus::Success) return read;
    // Known before the game is made: which record it keeps depends on it.
    const std::unique_ptr<WindowRun> window = WindowRun::Wanted(_options) ? WindowRun::Open(_options.windowSize) : nullptr;
    if (const ExitStatus read = ReadWindowInputs(inputs, window.get()); read != ExitStatus::Success) return read;
    inputs.frames = FrameLimit(window != nullptr, inputs.script);
    Outcome outcome = Play(inputs, window.get());
    // The log's last data reach the file (or the pipe) before the verdict is made.
    outcome.eventLogLost = engine::EventLog::WriteFailed();
    engine::EventLog::SetOutput(nullptr);
    if (!inputs.eventLog->Close()) outcome.eventLogLost = true;
    return Verdict(inputs, outcome);
}
