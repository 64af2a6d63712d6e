/*
 * Keeps up to four faces in slots numbered by style, and finds a substitute when a slot is empty.
 */
#include "engine/render/gl/ui/FontSet.h"

namespace engine::gl {

FontSet FontSet::DejaVuSans(const std::filesystem::path& folder) {
    FontSet set;
    // A file that can't be loaded gives null, which leaves its slot empty for Face to work around.
    set.SetFace(false, false, FontFace::FromFile((folder / REGULAR_FILE).string()));
    set.SetFace(true, false, FontFace::FromFile((folder / "DejaVuSans-Bold.ttf").string()));
    set.SetFace(false, true, FontFace::FromFile((folder / "DejaVuSans-Oblique.ttf").string()));
    set.SetFace(true, true, FontFace::FromFile((folder / "DejaVuSans-BoldOblique.ttf").string()));
    return set;
}

// Frees the slot's previous face, so pointers Face gave out for it end here.
void FontSet::SetFace(bool bold, bool italic, std::unique_ptr<FontFace> face) { _faces[Slot(bold, italic)] = std::move(face); }

const FontFace* FontSet::Face(bool bold, bool italic) const {
    if (const FontFace* exact = _faces[Slot(bold, italic)].get()) return exact;
    if (bold && italic) {
        if (const FontFace* boldOnly = _faces[Slot(true, false)].get()) return boldOnly;
        if (const FontFace* italicOnly = _faces[Slot(false, true)].get()) return italicOnly;
    }
    return _faces[0].get();
}

}  // namespace engine::gl
