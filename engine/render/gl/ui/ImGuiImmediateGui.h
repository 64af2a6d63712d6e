#pragma once
// The engine's immediate-mode GUI drawn with Dear ImGui: the console's text field in the window.
// It has a context of its own (another GUI in the process does not see its state), reads the
// keyboard and mouse the host fed to the engine, and takes typed text from the host (TypeText,
// from the window's text-input events: key codes alone cannot spell every character).
//
// The frame: the engine's draw step begins an ImGui frame, the GUI pass adds the controls, and
// the window's drawing layer (ImGuiLayer) ends the frame and draws it. No settings file is
// written: the console's layout comes from the game, not from where a user left a window.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/IImmediateGui.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {
class Engine;
}

namespace engine::gl {

class ImGuiImmediateGui : public IImmediateGui {
public:
    static constexpr float FONT_SIZE = 20.0f;

    // The console's text in the face of `fontFile`; ImGui's own font when it cannot be read.
    ImGuiImmediateGui(Engine& engine, const std::string& fontFile);
    ~ImGuiImmediateGui() override;
    ImGuiImmediateGui(const ImGuiImmediateGui&) = delete;
    ImGuiImmediateGui& operator=(const ImGuiImmediateGui&) = delete;

    // Text the user typed since the last frame, as UTF-8 (the host's text-input events).
    void TypeText(std::string_view utf8);

    void SetColor(ColorRGBA tint) override { _tint = tint; }
    ColorRGBA Color() const override { return _tint; }
    std::string TextField(GuiRect rect, const std::string& text) override;
    // A panel of the window's own drawn in this frame by `content` (ImGui calls, made with this
    // GUI's context current): sized to what it holds, with the point `pivot` of it (0 to 1 of its
    // size, from its top-left corner) at `position` (pixels from the screen's top-left). It takes
    // no input: presses and keys go on to the game and the console. `opacity`: of its background.
    // False outside a frame.
    bool Panel(const char* id, Vec2 position, Vec2 pivot, const std::function<void()>& content, float opacity = 0.75f);

    // A window of the window's own that takes the pointer and the keys (a tool's panel): placed
    // at `position` with `size` (pixels from the screen's top-left), `content` drawn in it with
    // this GUI's context current; without `titleBar`, a strip of controls (a toolbar). False
    // outside a frame.
    bool Window(const char* title, Vec2 position, Vec2 size, const std::function<void()>& content, bool titleBar = true);
    // Whether the pointer is over one of the GUI's windows or working a control: a press then is
    // the GUI's, not the scene's.
    bool WantsPointer() const;
    // Whether a text field has the keyboard: keys then are typed, not shortcuts.
    bool WantsKeyboard() const;

    // Begins the GUI's frame (the engine's draw step, right before the GUI pass).
    void Draw() override;
    // Ends the frame begun by Draw and gives what to draw; null when no frame was begun.
    ImDrawData* FinishFrame();
    // The font's pixels as one coverage byte a pixel.
    void FontPixels(const unsigned char*& pixels, int& width, int& height) const;
    bool UsesFallbackFont() const { return _fallbackFont; }

private:
    void FeedInput();

    Engine& _engine;
    ImGuiContext* _context = nullptr;
    ColorRGBA _tint = ColorRGBA::White();
    bool _frameOpen = false;
    bool _fallbackFont = false;
    int _fieldsThisFrame = 0;
    bool _caretToEnd = false;  // the field was just given the keyboard
};

}  // namespace engine::gl
