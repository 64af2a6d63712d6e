/*
 * Loads a sprite's picture: the PNG that its field names is read from the given folder, decoded
 * and handed to SetPixels(). A failure is thrown as an AssetFileError before the present pixels
 * are touched.
 */
#include "engine/ui/Sprite.h"

#include "engine/platform/TextFile.h"
#include "engine/ui/PngDecoder.h"

namespace engine {

namespace {
// A PNG of the largest size, even stored uncompressed, is smaller.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{8} << 20;
}  // namespace

void Sprite::ReadFiles(const std::filesystem::path& folder) {
    if (file.empty()) throw AssetFileError("file", "a sprite needs the name of its PNG file");
    const std::filesystem::path path = folder / file;
    std::string bytes;
    std::string error;
    PngPicture picture;
    // Decoding runs only when the read has worked, so the message comes from the step that failed.
    if (!TextFile::Read(path, bytes, error, MAX_FILE_BYTES) || !PngDecoder::Decode(bytes, MAX_SIDE, picture, error)) {
        throw AssetFileError("file", "the picture \"" + path.string() + "\" can't be used: " + error);
    }
    SetPixels(picture.width, picture.height, std::move(picture.rgba));
}

void Sprite::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
}

void Sprite::DeclareFields(FieldDeclarer<Sprite>& fields) { fields.Add("file", &Sprite::file); }

}  // namespace engine
