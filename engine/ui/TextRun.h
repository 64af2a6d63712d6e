#pragma once
// A stretch of label text in one style, as the rich-text mark-up leaves it for the drawing.
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {

struct TextStyle {
    ColorRGBA color = ColorRGBA::White();
    float size = 36.0f;  // font size in canvas units
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle& other) const {
        return color == other.color && size == other.size && bold == other.bold && italic == other.italic;
    }
};

struct TextRun {
    std::string text;  // UTF-8, without mark-up
    TextStyle style;
};

}  // namespace engine
