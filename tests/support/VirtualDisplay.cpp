/*
 * Starts an Xvfb process and learns its display from a pipe: the server picks a free number and
 * writes it to descriptor 3, and the constructor blocks until that line arrives. Failures are left
 * as text in `_problem` rather than thrown. The destructor ends the server and waits for it.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace testing_support {

VirtualDisplay::VirtualDisplay(int width, int height) {
#if defined(__EMSCRIPTEN__)
    // No processes there, so no display server either.
    static_cast<void>(width);
    static_cast<void>(height);
    _problem = "can't start Xvfb: the WebAssembly build starts no processes";
#else
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        _problem = "no pipe for Xvfb";
        return;
    }
    // The server writes the display number it chose to this descriptor once it accepts clients.
    std::vector<std::string> words = {
        "Xvfb", "-displayfd", "3", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The read end first: it may itself be descriptor 3.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    const int spawned = posix_spawnp(&_server, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a server that exits early ends the read below at once instead
    // of after the timeout.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        // A failed spawn leaves the pid unspecified, so it is reset to a value the destructor
        // skips.
        _server = -1;
        _problem = std::string("can't start Xvfb: ") + std::strerror(spawned);
        return;
    }
    std::string number;
    // The 20 s limit applies to each byte, not to the whole number.
    pollfd wait{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        _problem = "Xvfb started but named no display within 20 s";
        return;
    }
    _display = ":" + number;
#endif
}

VirtualDisplay::~VirtualDisplay() {
    // To kill(), 0 means the caller's whole process group and -1 every process it may signal.
    if (_server <= 0) return;
    kill(_server, SIGTERM);
    int status = 0;
    // Reaps the child, so no zombie stays behind in the test process.
    waitpid(_server, &status, 0);
}

}  // namespace testing_support
