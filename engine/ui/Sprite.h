#pragma once
// A picture of the content: a PNG file beside the content file that declares the sprite, read
// with the content, drawn by the images that name it (tinted by their colour, cut by their fill).
// Content names one as a data asset of type "Engine.UI.Sprite":
//
//   { "type": "Engine.UI.Sprite", "name": "finger", "file": "finger.png" }
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Sprite : public DataAsset {
public:
    // Pixels a side at most: interface pictures are small, and every one must fit the texture the
    // interface draws from.
    static constexpr int MAX_SIDE = 512;

    static void DeclareFields(FieldDeclarer<Sprite>& fields);

    // Reads the PNG: a missing, broken or too large picture, or none named, throws AssetFileError.
    void ReadFiles(const std::filesystem::path& folder) override;

    // The PNG's name, relative to the declaring content file.
    const std::string& File() const { return file; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Rows from the top, four bytes a pixel (red, green, blue, alpha; alpha not multiplied in).
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Tests and tools make pictures in code: `rgba` holds width × height × 4 bytes.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void SetFile(std::string name) { file = std::move(name); }

private:
    std::string file;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
