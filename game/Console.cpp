/*
 * Lets a developer type lines into a field: the GUI pass writes the edited text into _input, and
 * the frame pass looks there for a line feed, logs the line and moves it to _history.
 */
#include "Console.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Guides.h"
#include "engine/ui/Screen.h"

engine::GuiRect Console::FieldRect(int screenWidth, int screenHeight) const {
    return {0.0f, 0.0f, static_cast<float>(screenWidth), verticalSpaceTaken * static_cast<float>(screenHeight)};
}

void Console::OnGui() {
    if (!_shown) return;
    engine::IImmediateGui& gui = engine::IImmediateGui::Of(GetEngine());
    gui.SetColor(TINT);
    _input = gui.TextField(FieldRect(engine::Screen::Width(), engine::Screen::Height()), _input);
}

void Console::OnFrame() {
    // Before the GUI pass, so that the key's own frame already shows or hides the field.
    if (engine::KeyboardMouseInput::Of(GetEngine()).GetKeyDown(TOGGLE_KEY)) _shown = !_shown;
    // Looked for even while the field is hidden, since _shown gates only the drawing.
    const std::size_t lineFeed = _input.find('\n');
    if (lineFeed == std::string::npos) return;
    engine::Log::Info("Console: " + _input.substr(0, lineFeed));
    // The line feed goes along and keeps entries apart: "help\n" logs "help" and appends all five
    // characters.
    _history += _input;
    _input.clear();
}

void Console::OnDrawGuides(engine::Guides& guides) {
    std::string key(engine::KeyCodeName(TOGGLE_KEY));
    // The unsigned cast is needed because toupper is undefined for negative char values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    guides.AddKey(key, "show or hide the developer console");
}
