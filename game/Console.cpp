/*
 * Draws a text field whose returned text OnGui stores as the input, and which OnFrame empties into
 * the history at a line feed.
 */
#include "Console.h"

#include "engine/ui/Screen.h"

namespace {
const engine::TypeRegistration<Console> registration{"Console"};
}

engine::GuiRect Console::FieldRect(int screenWidth, int screenHeight) const {
    return {0.0f, 0.0f, static_cast<float>(screenWidth), verticalSpaceTaken * static_cast<float>(screenHeight)};
}

void Console::OnGui() {
    engine::IImmediateGui& gui = engine::IImmediateGui::Of(GetEngine());
    gui.SetColor(TINT);
    _input = gui.TextField(FieldRect(engine::Screen::Width(), engine::Screen::Height()), _input);
}

void Console::OnFrame() {
    if (_input.find('\n') == std::string::npos) return;
    // The line feed moves along, so it separates the entries in the history.
    _history += _input;
    _input.clear();
}
