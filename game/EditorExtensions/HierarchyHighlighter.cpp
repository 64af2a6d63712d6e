/*
 * Declares the mark's settings to the engine and sets both colours back to full alpha on an edit,
 * whatever was picked.
 */
#include "EditorExtensions/HierarchyHighlighter.h"

namespace EditorExtensions {

void HierarchyHighlighter::DeclareFields(engine::FieldDeclarer<HierarchyHighlighter>& fields) {
    fields.Add("isDisplayed", &HierarchyHighlighter::isDisplayed);
    fields.Add("fontSize", &HierarchyHighlighter::fontSize);
    // Names follow the enum's values 0 to 3, so a new style takes the same place in both.
    fields.Add("fontStyle", &HierarchyHighlighter::fontStyle).EnumNames({"Normal", "Bold", "Italic", "BoldAndItalic"});
    fields.Add("fontColor", &HierarchyHighlighter::fontColor);
    fields.Add("backgroundColor", &HierarchyHighlighter::backgroundColor);
}

void HierarchyHighlighter::OnEdit() {
    fontColor.a = OPAQUE_ALPHA;
    backgroundColor.a = OPAQUE_ALPHA;
}

}  // namespace EditorExtensions
