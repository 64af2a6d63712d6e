/*
 * Checks run from cheap to costly: signature, byte count, dimensions, and only then the full
 * decode, so an oversized picture is refused before its pixels are unpacked. A refusal returns
 * false with a reason in `error` and leaves `out` as it was.
 */
#include "engine/ui/PngDecoder.h"

#include <climits>
#include <cstring>

// The decoder's implementation is compiled here, kept to this file (the tests compile their own
// copy to read screenshots back).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

namespace {

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The decoder's own word for what went wrong, in ours where we have one.
std::string Reason() {
    const std::string word = stbi_failure_reason();
    if (word == "outofdata") return "it is cut short";
    if (word == "outofmem") return "there was not enough memory to decode it";
    return "it is not a readable PNG picture (" + word + ")";
}

}  // namespace

bool PngDecoder::Decode(std::string_view bytes, int maxSide, PngPicture& out, std::string& error) {
    if (bytes.size() < sizeof SIGNATURE || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0) {
        error = "it is not a PNG file (no PNG signature)";
        return false;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "it is too large to decode";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = Reason();
        return false;
    }
    if (width > maxSide || height > maxSide) {
        error = "it is " + std::to_string(width) + " × " + std::to_string(height) + " pixels, larger than the " + std::to_string(maxSide) +
                " × " + std::to_string(maxSide) + " that a picture may be";
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count, so the copy below uses 4 instead.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        error = Reason();
        return false;
    }
    out.width = width;
    out.height = height;
    // Widened before multiplying, so the byte count is not computed in int; 2 × 3 pixels give 24
    // bytes. The copy lets the decoder's buffer be freed next.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
