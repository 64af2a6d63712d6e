#include "HeadlessRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "BuiltInScript.h"
#include "ContentFolder.h"
#include "GameEventLogger.h"
#include "WindowRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Executable.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/PointerScript.h"
#include "engine/platform/TextFile.h"

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A data folder that does not exist yet is made by the first save; anything else in its place
// would make every save fail, so the run does not start.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return "it is not a folder";
    return std::nullopt;
}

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
    std::filesystem::path content;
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

    inputs.dataDir = _options.dataDir ? std::filesystem::path(*_options.dataDir) : engine::SettingsStore::DefaultDirectory();
    if (auto problem = DataFolderProblem(inputs.dataDir)) {
        return Fail(ExitStatus::BadInput, "can't keep the settings in " + Quoted(inputs.dataDir) + ": " + *problem);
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

HeadlessRun::Outcome HeadlessRun::Play(Inputs& inputs) const {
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
                                            {"frames", _options.frames},
                                            {"seed", _options.seed}});

    Outcome outcome;
    {
        GameEventLogger gameEvents;
        engine::Engine engine;
        gameEvents.Watch(engine);
        engine.AddSystem<engine::PointerInput>();
        if (_options.autoplay) engine.AddSystem<Autoplay::Autoplayer>();
        auto store = std::make_unique<engine::SettingsStore>(inputs.dataDir);
        const engine::SettingsStore& settings = *store;
        outcome.settingsFile = settings.FilePath();
        engine.SetSettings(std::move(store));
        // Checked before the first frame: what fails here was changed on disk since.
        try {
            inputs.build.Install(engine);  // its level manager moves on to the saved level
            outcome.sceneLoaded = engine.LoadSceneNow(0);
        } catch (const engine::ContentError& e) {
            engine::Log::Error(e.what());
        }
        if (outcome.sceneLoaded && WindowRun::Wanted(_options)) {
            // A person plays the window: the built-in gesture is only for headless runs.
            WindowRun::Result window = WindowRun::Play(engine, _options, _options.script ? inputs.script : engine::InputScript{});
            outcome.windowed = window.ran;
            outcome.windowProblem = std::move(window.problem);
            outcome.scriptProblem = std::move(window.scriptProblem);
            outcome.levelsWon = window.levelsWon;
            outcome.levelsLost = window.levelsLost;
        }
        if (outcome.sceneLoaded && !outcome.windowed) {
            engine::HeadlessHost host(engine, _options.frameTime.value_or(engine::HeadlessHost::DEFAULT_FRAME_TIME));
            host.SetScript(std::move(inputs.script));
            Autoplay::AutoplayHost played(host, engine.GetSystem<Autoplay::Autoplayer>(), _options.levels);
            engine::HostLoop(engine, played).Run(_options.frames);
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
    Inputs inputs;
    if (const ExitStatus read = ReadInputs(inputs); read != ExitStatus::Success) return read;
    Outcome outcome = Play(inputs);
    // The log's last data reach the file (or the pipe) before the verdict is made.
    outcome.eventLogLost = engine::EventLog::WriteFailed();
    engine::EventLog::SetOutput(nullptr);
    if (!inputs.eventLog->Close()) outcome.eventLogLost = true;
    return Verdict(inputs, outcome);
}
