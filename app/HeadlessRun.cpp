#include "HeadlessRun.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "BuiltInScript.h"
#include "ContentFolder.h"
#include "CountOf.h"
#include "GameSession.h"
#include "WindowRun.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/PointerScript.h"
#include "engine/platform/Executable.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/TextFile.h"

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

}  // namespace

ExitStatus HeadlessRun::Fail(ExitStatus status, const std::string& reason) {
    // Reasons go to standard error because standard output may be carrying the event log.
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
    return Fail(ExitStatus::BadInput, "can't find the content folder" + (looked.empty() ? std::string() : " (looked in " + looked + ")") +
                                          "; give --content DIR");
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
    // File names without their folders: the same run logs the same line on any machine.
    auto name = [](const std::optional<std::string>& file, const char* none) {
        return file ? std::filesystem::path(*file).filename().string() : std::string(none);
    };
    GameSession::Setup setup;
    setup.contentFolder = inputs.contentFolder;
    if (_options.scene) setup.sceneFile = inputs.sceneFile;
    setup.build = &inputs.build;
    setup.liveReload = true;
    setup.seed = _options.seed;
    setup.autoplay = _options.autoplay;
    setup.levels = _options.levels;
    setup.dataDir = inputs.dataDir;
    setup.screenSize = _options.windowSize;
    setup.frameTime = _options.frameTime.value_or(engine::HeadlessHost::DEFAULT_FRAME_TIME);
    // A person plays the window: the built-in gesture is only for headless runs.
    if (!window || _options.script) setup.script = std::move(inputs.script);
    setup.eventLog = inputs.eventLog.get();
    setup.run =
        GameSession::RunNames{name(_options.scene, "build"), _options.autoplay ? std::string("autoplay") : name(_options.script, "builtin"),
                              inputs.frames.value_or(0)};

    Outcome outcome;
    outcome.windowed = window != nullptr;
    GameSession session(std::move(setup), &engine::EngineContext::Current());  // the run's (see Run)
    outcome.settingsFile = session.Settings().FilePath();
    // Checked before the first frame: what fails here was changed on disk since.
    if (!session.ContentProblem().empty()) engine::Log::Error(session.ContentProblem());
    outcome.sceneLoaded = session.Loaded();
    if (outcome.sceneLoaded) {
        session.Start(window ? window->Devices(_options) : GameSession::Devices{});
        session.Run(inputs.frames);
        outcome.scriptProblem = session.ScriptProblem();
        outcome.levelsWon = session.LevelsWon();
        outcome.levelsLost = session.LevelsLost();
        if (window) outcome.windowProblem = window->CloseOutputs(session, _options);
        else if (_options.screenshot) outcome.windowProblem = "no screenshot without a window";
    }
    outcome.failedSaves = session.Settings().FailedSaves();
    session.Finish();
    return outcome;
}

ExitStatus HeadlessRun::Verdict(const Inputs& inputs, const Outcome& outcome) const {
    if (!outcome.sceneLoaded) {
        return Fail(ExitStatus::BadInput, "the scene " + Quoted(inputs.sceneFile) + " couldn't be loaded (the error above says why)");
    }
    std::cerr << "riposte: ran " << CountOf(engine::Time::FrameCount(), "frame") << (outcome.windowed ? " in a window (" : " headless (")
              << engine::EventLog::FormatSeconds(engine::Time::TimeSinceStart()) << " s of game time)\n";
    if (_options.levels || _options.autoplay) {
        const int ends = outcome.levelsWon + outcome.levelsLost;
        std::cerr << "riposte: " << CountOf(ends, "level end") << ": " << outcome.levelsWon << " won, " << outcome.levelsLost << " lost\n";
    }
    ExitStatus status = ExitStatus::Success;
    // The run stopped short of what the script asked; only a lost write weighs more.
    if (!outcome.scriptProblem.empty()) status = Fail(ExitStatus::BadInput, outcome.scriptProblem);
    if (outcome.eventLogLost) {
        status =
            Fail(ExitStatus::WriteFailed, "the event log couldn't be written to " + inputs.eventLogName + ": " + inputs.eventLog->Error());
    }
    if (!outcome.windowProblem.empty()) status = Fail(ExitStatus::WriteFailed, outcome.windowProblem);
    if (outcome.failedSaves > 0) {
        status = Fail(ExitStatus::WriteFailed, "the settings couldn't be saved to " + Quoted(outcome.settingsFile) + " (" +
                                                   CountOf(static_cast<std::int64_t>(outcome.failedSaves), "failed save") + ", see above)");
    }
    if (status == ExitStatus::Success && engine::Log::ErrorCount() > 0) {
        status = Fail(ExitStatus::ErrorsLogged,
                      "the run logged " + CountOf(static_cast<std::int64_t>(engine::Log::ErrorCount()), "error") + " (see above)");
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
