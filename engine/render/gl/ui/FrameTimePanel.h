#pragma once
// The frame-time overlay's panel, drawn with the immediate-mode GUI in the screen's lower-right
// corner (clear of the game's buttons at the top and of the guides' legend at the lower left): a
// title, then each row's label and value, the values in a column of their own. Drawn in the GUI's
// open frame, before the GUI's layer ends it; it takes no presses.
#include "engine/core/MathTypes.h"

namespace engine::gl {

class FrameTimeReadout;
class ImGuiImmediateGui;

class FrameTimePanel {
public:
    static constexpr float MARGIN = 8.0f;       // pixels from the screen's edges
    static constexpr float FONT_SCALE = 0.75f;  // of the GUI's font, as the guides' legend
    static constexpr const char* ID = "##frame times";
    static constexpr const char* TITLE = "Frame times";

    // False when the GUI has no frame open.
    static bool Draw(ImGuiImmediateGui& gui, const FrameTimeReadout& readout, Vec2 screenSize);
};

}  // namespace engine::gl
