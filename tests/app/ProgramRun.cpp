/*
 * Starts a program as a child process with a chosen environment, waits for it to end and returns
 * its exit status with what it wrote. The child's output goes to files that are read back only
 * once it has ended, so the text is complete. Each run truncates those files, so runs that share a
 * work directory must follow one another.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace testing_support {

namespace {
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path ProgramRun::Riposte() { return RIPOSTE_EXECUTABLE; }

ProgramResult ProgramRun::Run(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workDir, const std::filesystem::path& stdoutFile,
                              const std::vector<std::string>& environment, const std::function<void()>& whileRunning) {
    // A given entry replaces the inherited one of its name (the first of a name is the one read).
    const auto given = [&](std::string_view entry) {
        // The name keeps its "=", so a given "DISPLAY=:5" matches "DISPLAY=:0" but not
        // "DISPLAY_X=1".
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& e : environment) {
            if (std::string_view(e).starts_with(name)) return true;
        }
        return false;
    };
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        // The display variables are dropped even when none is given, so a child gets a display
        // only from the caller.
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") && !given(entry)) variables.emplace_back(entry);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    // These pointers reach into the strings, so the vector must not change from here until the
    // spawn.
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    const std::filesystem::path outPath = stdoutFile.empty() ? workDir / "program.out" : stdoutFile;
    const std::filesystem::path errPath = workDir / "program.err";

    std::vector<std::string> words{executable.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // With files instead of pipes, a child that writes a lot can't block on a full pipe while
    // nobody reads.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("can't start " + executable.string());
    // Runs on this thread before the wait, so the child's end is noticed only after it returns.
    if (whileRunning) whileRunning();

    int wait = 0;
    if (waitpid(pid, &wait, 0) != pid) throw std::runtime_error("lost " + executable.string());
    ProgramResult result;
    // A child ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    if (stdoutFile.empty()) result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

std::vector<std::string> ProgramRun::WindowEnvironment(const std::string& display) {
    return {"DISPLAY=" + display, "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
}

}  // namespace testing_support
