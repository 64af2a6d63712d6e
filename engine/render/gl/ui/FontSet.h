#pragma once
// The faces a label's styles pick from: regular, bold, italic and bold italic. A style whose face
// is missing falls back to the nearest one there is (bold italic to bold, then to regular), so a
// label still shows its text, only plainer.
#include <array>
#include <memory>
#include <string>

#include "engine/render/gl/ui/FontFace.h"

namespace engine::gl {

class FontSet {
public:
    static constexpr const char* DEFAULT_DIRECTORY = "/usr/share/fonts/truetype/dejavu";

    // DejaVu Sans and its Bold, Oblique and BoldOblique files from `directory`.
    static FontSet DejaVuSans(const std::string& directory = DEFAULT_DIRECTORY);

    void SetFace(bool bold, bool italic, std::unique_ptr<FontFace> face);
    // Null only when not even the regular face is there.
    const FontFace* Face(bool bold, bool italic) const;
    bool HasRegular() const { return _faces[0] != nullptr; }

private:
    static std::size_t Slot(bool bold, bool italic) { return (bold ? 1u : 0u) + (italic ? 2u : 0u); }
    std::array<std::unique_ptr<FontFace>, 4> _faces;
};

}  // namespace engine::gl
