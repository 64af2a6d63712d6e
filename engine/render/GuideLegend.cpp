/*
 * Folds one frame's recorded guides into legend entries: each shape joins the entry with its
 * meaning and colour, or opens a new one, and sets that entry's flag for its kind, which
 * ShapesText later turns into words.
 */
#include "engine/render/GuideLegend.h"

#include <algorithm>

namespace engine {

std::string GuideLegendEntry::ShapesText() const {
    std::vector<const char*> words;
    if (lines) words.push_back("lines");
    if (spheres) words.push_back("spheres");
    if (boxes) words.push_back("boxes");
    if (outlines) words.push_back("outlines");
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last word is joined with "and", earlier ones with commas: three flags give "lines,
        // spheres and boxes".
        if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

GuideLegend GuideLegend::Of(const Guides& guides) {
    GuideLegend legend;
    for (const GuideShape& shape : guides.Shapes()) {
        const std::string_view meaning = guides.MeaningOf(shape);
        auto entry = std::find_if(legend._entries.begin(), legend._entries.end(),
                                  [&](const GuideLegendEntry& e) { return e.meaning == meaning && e.color == shape.color; });
        if (entry == legend._entries.end()) {
            legend._entries.push_back({std::string(meaning), shape.color});
            // The push may have moved the vector's storage, so the iterator is taken again before
            // its flags are set.
            entry = legend._entries.end() - 1;
        }
        switch (shape.kind) {
            case GuideKind::Line: entry->lines = true; break;
            case GuideKind::Sphere:
            case GuideKind::WireSphere: entry->spheres = true; break;
            case GuideKind::WireBox: entry->boxes = true; break;
            case GuideKind::WireMesh: entry->outlines = true; break;
        }
    }
    legend._keys = guides.Keys();
    return legend;
}

}  // namespace engine
