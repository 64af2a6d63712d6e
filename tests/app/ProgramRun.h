#pragma once
// Runs a built program as a person would, and keeps what it printed and how it exited.
#include <filesystem>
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
    // captured.
    static ProgramResult Run(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workDir, const std::filesystem::path& stdoutFile = {});
};

}  // namespace testing_support
