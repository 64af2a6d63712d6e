#pragma once
// The debug overlay's legend as data: what the guides on screen mean, one entry per meaning and
// colour in the order first drawn, with the shapes drawn in it; then the keys of the scene's
// developer aids. Built from one frame's guides, so it lists what is there, nothing else.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Guides.h"

namespace engine {

struct GuideLegendEntry {
    std::string meaning;  // empty for guides drawn without one
    ColorRGBA color;
    // The shapes, as the overlay draws them: a sphere is three circles, a mesh its edges.
    bool lines = false;
    bool spheres = false;
    bool boxes = false;
    bool outlines = false;

    // The shapes in words, as the panel prints them: "lines", "lines and spheres".
    std::string ShapesText() const;
};

class GuideLegend {
public:
    static constexpr const char* NO_MEANING = "(no meaning given)";

    static GuideLegend Of(const Guides& guides);

    const std::vector<GuideLegendEntry>& Entries() const { return _entries; }
    const std::vector<GuideKey>& Keys() const { return _keys; }

private:
    std::vector<GuideLegendEntry> _entries;
    std::vector<GuideKey> _keys;
};

}  // namespace engine
