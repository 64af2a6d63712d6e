#include "engine/render/gl/ui/ContentErrorOverlay.h"

#include "engine/render/gl/ui/ContentErrorPanel.h"
#include "engine/ui/Screen.h"

namespace engine::gl {

void ContentErrorOverlay::Draw(const FrameInfo&) {
    _shown = 0;
    if (!_errors || _errors->empty()) {
        _lines.clear();
        _linesOf.clear();
        return;
    }
    if (*_errors != _linesOf) {
        _linesOf = *_errors;
        _lines = ContentErrorPanel::Lines(_linesOf, _folder);
    }
    // The GUI's rectangles run from the top-left; the screen's from the lower left.
    const Rect safe = Screen::SafeArea();
    const GuiRect area{safe.min.x, static_cast<float>(Screen::Height()) - (safe.min.y + safe.size.y), safe.size.x, safe.size.y};
    _shown = ContentErrorPanel::Draw(_gui, _lines, area).value_or(0);
}

}  // namespace engine::gl
