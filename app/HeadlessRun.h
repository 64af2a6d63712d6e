#pragma once
// One run of the game as the command line asks (in a window when there is one, see WindowRun):
// checks everything it was given before the first frame, plays the scene with the script, writes
// the event log, and tells how it went by its exit status with a one-line reason on standard error.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildLoading.h"
#include "ExitStatus.h"
#include "Options.h"
#include "engine/host/PointerScript.h"
#include "engine/platform/OutputFile.h"

class WindowRun;

class HeadlessRun {
public:
    HeadlessRun(Options options, std::string argv0) : _options(std::move(options)), _argv0(std::move(argv0)) {}

    ExitStatus Run();

private:
    // What the run needs, read and checked before the first frame.
    struct Inputs {
        std::filesystem::path contentFolder;  // read again by a reload
        std::filesystem::path sceneFile;
        engine::ContentBuild build;
        engine::InputScript script;
        // The settings store's folder; none: a record in memory that starts fresh and is never
        // written to disk (a headless run that was given no --data-dir).
        std::optional<std::filesystem::path> dataDir;
        std::optional<std::int64_t> frames;  // none: until the window is closed
        std::unique_ptr<engine::OutputFile> eventLog;
        std::string eventLogName;  // as the reasons name it
    };
    // What the run did that decides its status.
    struct Outcome {
        bool sceneLoaded = false;
        std::size_t failedSaves = 0;
        std::filesystem::path settingsFile;
        bool eventLogLost = false;  // a line or the closing flush couldn't be written
        bool windowed = false;
        std::string windowProblem;  // a screenshot or recording that couldn't be written
        std::string scriptProblem;  // the script line that stopped the run ("file:3: why"); empty when none
        int levelsWon = 0;          // level ends seen, by outcome
        int levelsLost = 0;
    };

    // Prints "riposte: <reason>" and gives `status` back.
    static ExitStatus Fail(ExitStatus status, const std::string& reason);
    ExitStatus FindContent(std::filesystem::path& content) const;
    ExitStatus ReadInputs(Inputs& inputs) const;
    // The window's share of the inputs, once it is known whether there is a window: the
    // player's own data folder and the recording are for a window only.
    ExitStatus ReadWindowInputs(Inputs& inputs, WindowRun* window) const;
    std::optional<std::int64_t> FrameLimit(bool windowed, const engine::InputScript& script) const;
    Outcome Play(Inputs& inputs, WindowRun* window) const;
    ExitStatus Verdict(const Inputs& inputs, const Outcome& outcome) const;

    Options _options;
    std::string _argv0;
};
