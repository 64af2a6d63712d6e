#pragma once
// A developer's text field across the top of the screen, drawn with the engine's immediate-mode
// GUI. The field edits the input line; a line ended with a line feed (Enter) moves to the
// history, which is kept for code to read and not drawn. Nothing else in the game reads either.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/IImmediateGui.h"

class Console : public engine::Component {
public:
    // Alpha 50, not 0.5: the GUI takes 1 or more as full strength, so the tint is opaque black.
    static constexpr engine::ColorRGBA TINT{0.0f, 0.0f, 0.0f, 50.0f};

    static void DeclareFields(engine::FieldDeclarer<Console>& fields) {
        fields.Add("verticalSpaceTaken", &Console::verticalSpaceTaken);
    }

    // The field's rectangle on a screen of this size: the top `verticalSpaceTaken` of it.
    engine::GuiRect FieldRect(int screenWidth, int screenHeight) const;

    const std::string& History() const { return _history; }
    const std::string& Input() const { return _input; }

protected:
    void OnFrame() override;
    void OnGui() override;

private:
    float verticalSpaceTaken = 0.1f;  // fraction of the screen height

    std::string _history;
    std::string _input;
};
