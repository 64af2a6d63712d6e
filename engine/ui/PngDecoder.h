#pragma once
// Reads a PNG picture held in memory (stb_image) into straight-alpha RGBA bytes, rows from the
// top. A picture wider or taller than it allows is refused before it is decoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4
};

class PngDecoder {
public:
    // True with the picture in `out`; false with the reason in `error` ("it is not a PNG file").
    static bool Decode(std::string_view bytes, int maxSide, PngPicture& out, std::string& error);
};

}  // namespace engine
