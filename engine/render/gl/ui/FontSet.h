#pragma once
// The faces a label's styles pick from: regular, bold, italic and bold italic. A style whose face
// is missing falls back to the nearest one there is (bold italic to bold, then to regular), so a
// label still shows its text, only plainer.
//
// The faces ship with the content, in its fonts/ folder (with their licence), so that the game
// looks the same wherever it runs and needs no font installed on the machine.
#include <array>
#include <filesystem>
#include <memory>

#include "engine/render/gl/ui/FontFace.h"

namespace engine::gl {

class FontSet {
public:
    static constexpr const char* CONTENT_FOLDER = "fonts";  // inside a content folder
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";

    // The folder of a content folder's faces.
    static std::filesystem::path FolderOf(const std::filesystem::path& contentFolder) { return contentFolder / CONTENT_FOLDER; }
    // DejaVu Sans and its Bold, Oblique and BoldOblique files from `folder`, those that are there.
    static FontSet DejaVuSans(const std::filesystem::path& folder);

    void SetFace(bool bold, bool italic, std::unique_ptr<FontFace> face);
    // Null only when not even the regular face is there.
    const FontFace* Face(bool bold, bool italic) const;
    bool HasRegular() const { return _faces[0] != nullptr; }

private:
    static std::size_t Slot(bool bold, bool italic) { return (bold ? 1u : 0u) + (italic ? 2u : 0u); }
    std::array<std::unique_ptr<FontFace>, 4> _faces;
};

}  // namespace engine::gl
