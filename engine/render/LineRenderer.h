#pragma once
// A polyline to draw, as data: world-space points joined in order, a width and a colour. A headless
// run keeps it; the window's backend draws it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class LineRenderer : public Component {
public:
    static void DeclareFields(FieldDeclarer<LineRenderer>& fields);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; points past the new count are dropped.
    void SetPositionCount(int count);
    // An index outside 0..PositionCount()-1 is an error of the caller: logged, nothing changes
    // (reads give the origin).
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    const std::vector<Vec3>& Positions() const { return positions; }

    // World units across the line.
    float Width() const { return width; }
    void SetWidth(float value) { width = value < 0.0f ? 0.0f : value; }
    ColorRGBA Color() const { return color; }
    void SetColor(ColorRGBA value) { color = value; }

private:
    bool InRange(int index) const;

    std::vector<Vec3> positions;
    float width = 0.1f;
    ColorRGBA color = ColorRGBA::White();
};

}  // namespace engine
