#pragma once
// The immediate-mode GUI that components draw in their OnGui hook: each call draws one control
// for this frame and gives back what the user did with it. The window's implementation draws the
// controls later in the frame; without one the engine records the calls (RecordingImmediateGui),
// which is what headless runs and tests see. A host adds its own to the engine before the first
// scene runs.
//
// The controls drawn in a frame take the pointer presses on them until the next frame's GUI pass
// (presses are delivered before it): a click in the console's field is the field's, not the game's.
// A text field has the keyboard as long as it is drawn, so that what is typed into it does not
// also steer the game.
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/input/IInputCapture.h"

namespace engine {

class Engine;

// A rectangle in screen pixels from the screen's top-left corner, y pointing down (the GUI's
// own convention, unlike the canvas's lower-left origin).
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const GuiRect& other) const = default;
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class IImmediateGui : public EngineSystem, public IInputCapture {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Gui;
    // Found as the GUI, and as what takes pointers and keys before the game, whichever kind it is.
    using SystemAccessors = SystemAccess<IImmediateGui, IInputCapture>;
    // The engine's GUI; a recording one is added on first use when no host set one.
    static IImmediateGui& Of(Engine& engine);

    // Tints the controls drawn after it in this frame. Channels of 1 or more are full strength.
    virtual void SetColor(ColorRGBA tint) = 0;
    virtual ColorRGBA Color() const = 0;
    // A single-line text field over `rect` showing `text`; gives the text as the user left it this
    // frame (the same text when nothing was typed). Enter ends the line with a line feed.
    virtual std::string TextField(GuiRect rect, const std::string& text) = 0;

    // Whether a control of the last GUI pass covers the point (y up, as pointer events give it).
    bool CapturesPointerAt(Vec2 position) const override;
    // Whether the last GUI pass drew a control that takes the keyboard (a text field).
    bool CapturesKeyboard() const override { return _keyboardTaken; }

protected:
    // Implementations: a new GUI pass begins (no controls yet); a control was drawn over `rect`.
    void ForgetControls() {
        _controls.clear();
        _keyboardTaken = false;
    }
    void AddControl(GuiRect rect, bool takesKeyboard) {
        _controls.push_back(rect);
        _keyboardTaken = _keyboardTaken || takesKeyboard;
    }

private:
    std::vector<GuiRect> _controls;  // of the latest GUI pass
    bool _keyboardTaken = false;
};

}  // namespace engine
