#pragma once
// A developer's text field across the top of the screen, drawn with the engine's immediate-mode
// GUI. Hidden at first, so that a player never meets it; F2 shows and hides it. The field edits
// the input line; Enter ends the line with a line feed and it moves to the history, which is kept
// for code to read and not drawn (each line also goes to the debug log, where a developer sees
// it). Nothing else in the game reads either. While shown, the field takes the pointer presses on
// it: they do not reach the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/IImmediateGui.h"

class Console : public engine::Component {
public:
    // Alpha 50, not 0.5: the GUI takes 1 or more as full strength, so the tint is opaque black.
    static constexpr engine::ColorRGBA TINT{0.0f, 0.0f, 0.0f, 50.0f};
    // F1 is the guide overlay's; the next key is the console's.
    static constexpr engine::KeyCode TOGGLE_KEY = engine::KeyCode::F2;

    static void DeclareFields(engine::FieldDeclarer<Console>& fields) { fields.Add("verticalSpaceTaken", &Console::verticalSpaceTaken); }

    // The field's rectangle on a screen of this size: the top `verticalSpaceTaken` of it.
    engine::GuiRect FieldRect(int screenWidth, int screenHeight) const;

    bool IsShown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }
    const std::string& History() const { return _history; }
    const std::string& Input() const { return _input; }

protected:
    void OnFrame() override;
    void OnGui() override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    float verticalSpaceTaken = 0.1f;  // fraction of the screen height

    bool _shown = false;
    std::string _history;
    std::string _input;
};
