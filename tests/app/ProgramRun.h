#pragma once
// Runs a built program as a person would, and keeps what it printed and how it exited.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

class ProgramRun {
public:
    // The `riposte` of this build.
    static std::filesystem::path Riposte();
    // `executable` with `arguments`; what it prints is kept in files in `workDir`.
    // Standard output goes to `stdoutFile` when one is given (a full disk, say) and is then not
    // captured. The program sees no display (runs are headless, wherever the tests run) unless
    // `environment` names one: its "NAME=value" entries are added to the test's own environment,
    // in place of variables of the same names.
    // `whileRunning`, when given, is called once the program has started, and it is waited for
    // after the call returns (a test that changes files under a running program).
    static ProgramResult Run(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workDir, const std::filesystem::path& stdoutFile = {},
                             const std::vector<std::string>& environment = {}, const std::function<void()>& whileRunning = {});
    // The environment of a windowed run on `display`: Mesa's software renderer and SDL's silent
    // audio driver (a machine without sound would add a warning that a headless replay does not
    // have). Leak checks are off for it: the software GL driver leaves memory behind when it is
    // unloaded at exit, and under load the leak checker's tracer has crashed on its threads. The
    // game's own memory is leak-checked by the headless runs.
    static std::vector<std::string> WindowEnvironment(const std::string& display);
};

}  // namespace testing_support
