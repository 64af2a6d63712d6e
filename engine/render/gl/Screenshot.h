#pragma once
// Saves what the bound framebuffer shows as a PNG file.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::gl {

class Screenshot {
public:
    // Reads `width` x `height` pixels of the bound framebuffer, top row first, RGBA.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);
    // False, with the reason, when the file cannot be written.
    static bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
};

// A window's screenshot asked for a frame: saved from the back buffer once that frame is drawn.
class ScreenshotRequest {
public:
    void Ask(std::string file, std::int64_t frame) {
        _file = std::move(file);
        _frame = frame;
    }
    // After drawing `frame`, before presenting it: saves the window's back buffer.
    void TakeIfDue(std::int64_t frame, int width, int height);
    // Empty when the screenshot (if any) was saved.
    const std::string& Error() const { return _error; }
    bool Taken() const { return _taken; }

private:
    std::string _file;
    std::int64_t _frame = -1;
    std::string _error;
    bool _taken = false;
};

}  // namespace engine::gl
