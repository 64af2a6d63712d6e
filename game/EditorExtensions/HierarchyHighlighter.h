#pragma once
// Display settings with which the authoring editor marks the object this sits on in its list of
// scene objects. The game itself never reads them; the properties are the editor's interface.
#include "EditorExtensions/FontStyle.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace EditorExtensions {

class HierarchyHighlighter : public engine::Component {
public:
    // Alpha 255 rather than 1: anything of 1 or more is opaque, and the editor's colour picker
    // then cannot make a mark transparent.
    static constexpr float OPAQUE_ALPHA = 255.0f;

    static void DeclareFields(engine::FieldDeclarer<HierarchyHighlighter>& fields);

    bool IsDisplayed() const { return isDisplayed; }
    int FontSize() const { return fontSize; }
    ::EditorExtensions::FontStyle FontStyle() const { return fontStyle; }
    engine::ColorRGBA FontColor() const { return fontColor; }
    engine::ColorRGBA BackgroundColor() const { return backgroundColor; }

protected:
    void OnEdit() override;

private:
    bool isDisplayed = true;
    int fontSize = 13;
    ::EditorExtensions::FontStyle fontStyle = ::EditorExtensions::FontStyle::Normal;
    engine::ColorRGBA fontColor = engine::ColorRGBA::Black();
    engine::ColorRGBA backgroundColor = engine::ColorRGBA::White();
};

}  // namespace EditorExtensions
