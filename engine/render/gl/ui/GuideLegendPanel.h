#pragma once
// The legend of the debug overlay, drawn as a panel of the immediate-mode GUI in the screen's
// lower-left corner: a small drawing of each shape in its colour beside what it means, then the
// keys. Drawn in the GUI's open frame, before the GUI's layer ends it.
#include "engine/core/MathTypes.h"
#include "engine/render/GuideLegend.h"

namespace engine::gl {

class ImGuiImmediateGui;

class GuideLegendPanel {
public:
    static constexpr float MARGIN = 8.0f;       // pixels from the screen's edges
    static constexpr float FONT_SCALE = 0.75f;  // of the GUI's font: a legend is read, not typed in
    static constexpr const char* ID = "##guide legend";

    // False when the GUI has no frame open.
    static bool Draw(ImGuiImmediateGui& gui, const GuideLegend& legend, Vec2 screenSize);
};

}  // namespace engine::gl
