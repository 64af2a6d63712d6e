#pragma once
// The GUI of headless runs and tests: draws nothing, keeps the text fields asked for in the last
// frame that drew any, and plays back typing that a test queues for the next field.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/IImmediateGui.h"

namespace engine {

class RecordingImmediateGui : public IImmediateGui {
public:
    struct TextFieldCall {
        GuiRect rect;
        std::string text;  // the text the field was given
        ColorRGBA tint;    // the tint in force when it was drawn
    };

    void SetColor(ColorRGBA tint) override { _tint = tint; }
    ColorRGBA Color() const override { return _tint; }
    std::string TextField(GuiRect rect, const std::string& text) override;

    // The next text field drawn gives back `edited` instead of its own text, as if typed.
    void TypeIntoNextField(std::string edited) { _typed = std::move(edited); }

    // The fields of the current frame (cleared when a frame begins).
    const std::vector<TextFieldCall>& TextFields() const { return _fields; }

    // A new frame: the GUI starts untinted and without controls.
    void Draw() override;

private:
    ColorRGBA _tint = ColorRGBA::White();
    std::vector<TextFieldCall> _fields;
    std::optional<std::string> _typed;
};

}  // namespace engine
