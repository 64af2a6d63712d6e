#pragma once
// One headless run of the game as the command line asks: checks everything it was given before the
// first frame, plays the scene with the script, writes the event log, and tells how it went by
// its exit status with a one-line reason on standard error.
#include <filesystem>
#include <string>

#include "ExitStatus.h"
#include "Options.h"

class HeadlessRun {
public:
    HeadlessRun(Options options, std::string argv0) : _options(std::move(options)), _argv0(std::move(argv0)) {}

    ExitStatus Run();

private:
    // Prints "riposte: <reason>" and gives `status` back.
    static ExitStatus Fail(ExitStatus status, const std::string& reason);
    ExitStatus FindContent(std::filesystem::path& content) const;

    Options _options;
    std::string _argv0;
};
