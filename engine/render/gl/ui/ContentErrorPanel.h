#pragma once
// The errors of content that did not check on a live reload, drawn over the game with the
// immediate-mode GUI while the old content plays on: a headline, how to try again, then the
// errors one a line ("FILE:LINE:COL: POINTER: reason", the file named from the content folder),
// wrapped to the width. It sits at the top of the safe area, centred, and covers at most half of
// the safe area's height: the game stays in sight, and errors past that are counted in a last
// line (the log has them all). It takes no presses. Drawn in the GUI's open frame, before the
// GUI's layer ends it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/IImmediateGui.h"

namespace engine::gl {

class ImGuiImmediateGui;

class ContentErrorPanel {
public:
    static constexpr float MARGIN = 12.0f;           // pixels inside the safe area's edges
    static constexpr float MAX_WIDTH = 1000.0f;      // a wide window keeps lines a reader can follow
    static constexpr float MAX_HEIGHT_SHARE = 0.5f;  // of the safe area's height
    static constexpr float OPACITY = 0.92f;          // the HUD under it must not show through the text
    static constexpr const char* ID = "##content errors";
    static constexpr const char* TITLE = "The content has errors: the old content plays on";
    static constexpr const char* HINT = "Save a fix to reload, or press F5.";

    // The lines of `errors` (one error a line; empty lines dropped), each file name that lies in
    // `folder` given from there: the folder is the same on every line and only takes room.
    static std::vector<std::string> Lines(std::string_view errors, const std::filesystem::path& folder);
    // Draws the panel inside `safeArea` (pixels from the screen's top-left corner); gives how
    // many of `lines` it shows, the rest counted in its last line. Nothing outside a GUI frame.
    static std::optional<std::size_t> Draw(ImGuiImmediateGui& gui, const std::vector<std::string>& lines, GuiRect safeArea);
};

}  // namespace engine::gl
