#pragma once
// The drawing layer of the content's errors: while the text it was shown holds errors (a live
// reload that did not check), draws them over the game in the screen's safe area
// (ContentErrorPanel); nothing once the text is empty again (the next reload that checks).
// Drawn with the immediate-mode GUI, before the GUI's layer.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/gl/IDrawLayer.h"

namespace engine::gl {

class ImGuiImmediateGui;

class ContentErrorOverlay : public IDrawLayer {
public:
    explicit ContentErrorOverlay(ImGuiImmediateGui& gui) : _gui(gui) {}

    // Shows `errors` (read each frame: it may change between two frames, and must outlive this
    // layer or be shown another text first), their file names given from `folder`.
    void Show(const std::string& errors, std::filesystem::path folder) {
        _errors = &errors;
        _folder = std::move(folder);
    }
    void Draw(const FrameInfo& frame) override;
    // The errors drawn in the last frame, and how many of them the panel had room for.
    const std::vector<std::string>& Lines() const { return _lines; }
    std::size_t Shown() const { return _shown; }

private:
    ImGuiImmediateGui& _gui;
    const std::string* _errors = nullptr;
    std::filesystem::path _folder;
    std::string _linesOf;  // the text `_lines` were made from: made again only when it changes
    std::vector<std::string> _lines;
    std::size_t _shown = 0;
};

}  // namespace engine::gl
