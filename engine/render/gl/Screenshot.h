#pragma once
// Saves what the bound framebuffer shows as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

class Screenshot {
public:
    // Reads `width` x `height` pixels of the bound framebuffer, top row first, RGBA.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);
    // False, with the reason, when the file cannot be written.
    static bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace engine::gl
