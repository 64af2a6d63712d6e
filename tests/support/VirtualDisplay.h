#pragma once
// An X server of its own for a test (Xvfb), on a display number the server picks as free, so that
// tests running at once do not share one. Stopped when the object goes.
#include <sys/types.h>

#include <string>

namespace testing_support {

class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Running() const { return !_display.empty(); }
    // ":N" while running; why it did not start otherwise.
    const std::string& Display() const { return _display; }
    const std::string& Problem() const { return _problem; }

private:
    pid_t _server = -1;
    std::string _display;
    std::string _problem;
};

}  // namespace testing_support
