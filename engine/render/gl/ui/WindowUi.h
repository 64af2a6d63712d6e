#pragma once
// What the window draws over the 3-D scene, in order: the user interface, the debug overlay's
// guides, the immediate-mode GUI on top (the console, the guides' legend, the frame times' panel
// and the errors of a live reload that did not check). Made with the window's GL context current, before the engine's first frame (the GUI
// must be the engine's before anything asks for one). Text is drawn in the faces the content
// ships (FontSet).
#include <filesystem>
#include <vector>

#include "engine/render/gl/ui/ContentErrorOverlay.h"
#include "engine/render/gl/ui/FrameTimeOverlay.h"
#include "engine/render/gl/ui/GuideOverlay.h"
#include "engine/render/gl/ui/ImGuiLayer.h"
#include "engine/render/gl/ui/UiLayer.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class ImGuiImmediateGui;

class WindowUi {
public:
    // `contentFolder`: the content the engine plays, whose fonts/ folder has the faces.
    WindowUi(Engine& engine, GlslDialect dialect, const std::filesystem::path& contentFolder);
    std::vector<IDrawLayer*> Layers() { return {&_ui, &_overlay, &_frameTimes, &_contentErrors, &_console}; }
    // For the host's text-input events.
    ImGuiImmediateGui& Gui() { return _gui; }
    GuideOverlay& Overlay() { return _overlay; }
    FrameTimeOverlay& FrameTimes() { return _frameTimes; }
    // Draws `errors` over the game while it holds any (see ContentErrorOverlay::Show).
    void ShowContentErrors(const std::string& errors, const std::filesystem::path& contentFolder) {
        _contentErrors.Show(errors, contentFolder);
    }

private:
    UiLayer _ui;
    ImGuiImmediateGui& _gui;  // before the overlay, which draws its legend with it
    GuideOverlay _overlay;
    FrameTimeOverlay _frameTimes;        // draws its panel with the GUI too
    ContentErrorOverlay _contentErrors;  // and so do these
    ImGuiLayer _console;
};

}  // namespace engine::gl
