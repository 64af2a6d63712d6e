#pragma once

namespace EditorExtensions {

// How the authoring editor sets an object's name in its list of scene objects.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace EditorExtensions
