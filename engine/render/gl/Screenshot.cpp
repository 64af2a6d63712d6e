/*
 * Reads a frame back from GL and writes it as a PNG through stb_image_write, whose implementation
 * is compiled here. The two static steps share no state; the request joins them for one chosen
 * frame and keeps the outcome. Reading needs the GL context current.
 */
#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gl {

std::vector<std::uint8_t> Screenshot::ReadPixels(int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows come without padding, as the buffer's size and the row arithmetic below assume; the
    // setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A window is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // OpenGL's rows start at the bottom; an image file's at the top.
    for (int y = 0; y < height / 2; ++y) {
        // With a height of 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
        auto top = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes);
        auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * rowBytes);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(rowBytes), bottom);
    }
    return pixels;
}

bool Screenshot::WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The PNG writer gets a bare pointer, so the size must match exactly: 2 x 3 pixels need 24
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to save";
        return false;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "can't write " + file;
        return false;
    }
    return true;
}

void ScreenshotRequest::TakeIfDue(std::int64_t frame, int width, int height) {
    if (frame != _frame) return;
    // The window's own picture, whichever framebuffer the scene was drawn in.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The read buffer belongs to the bound framebuffer, so the window's has to be bound first.
    glReadBuffer(GL_BACK);
    _taken = Screenshot::WritePng(_file, width, height, Screenshot::ReadPixels(width, height), _error);
}

}  // namespace engine::gl
