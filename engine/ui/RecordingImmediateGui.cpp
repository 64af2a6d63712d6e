#include "engine/ui/RecordingImmediateGui.h"

namespace engine {

std::string RecordingImmediateGui::TextField(GuiRect rect, const std::string& text) {
    _fields.push_back({rect, text, _tint});
    AddControl(rect, true);
    if (!_typed) return text;
    std::string edited = std::move(*_typed);
    _typed.reset();
    return edited;
}

void RecordingImmediateGui::Draw() {
    // The draw step comes right before the GUI pass, so this is where a frame's GUI begins.
    _tint = ColorRGBA::White();
    _fields.clear();
    ForgetControls();
}

}  // namespace engine
