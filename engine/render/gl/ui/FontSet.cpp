/*
 * Keeps four faces in slots numbered by style (bold adds 1, italic adds 2) and finds the nearest
 * when one is missing. Loading stores a null for a file that fails, so gaps are dealt with at
 * lookup. The set owns the faces: a pointer from Face dies when its slot is replaced.
 */
#include "engine/render/gl/ui/FontSet.h"

namespace engine::gl {

FontSet FontSet::DejaVuSans(const std::string& directory) {
    FontSet set;
    set.SetFace(false, false, FontFace::FromFile(directory + "/DejaVuSans.ttf"));
    set.SetFace(true, false, FontFace::FromFile(directory + "/DejaVuSans-Bold.ttf"));
    set.SetFace(false, true, FontFace::FromFile(directory + "/DejaVuSans-Oblique.ttf"));
    set.SetFace(true, true, FontFace::FromFile(directory + "/DejaVuSans-BoldOblique.ttf"));
    return set;
}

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
