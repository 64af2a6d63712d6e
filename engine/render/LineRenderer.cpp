/*
 * Keeps the line's points behind checked access: GetPosition and SetPosition both go through
 * InRange, which logs a bad index and lets the caller carry on.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// A negative count empties the line; cast directly to an unsigned size it would ask for an
// enormous allocation.
void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0u : static_cast<std::size_t>(count)); }

bool LineRenderer::InRange(int index) const {
    if (index >= 0 && index < PositionCount()) return true;
    Log::Error("LineRenderer on '" + Name() + "': point " + std::to_string(index) + " is outside 0.." +
               std::to_string(PositionCount() - 1));
    return false;
}

Vec3 LineRenderer::GetPosition(int index) const { return InRange(index) ? positions[static_cast<std::size_t>(index)] : Vec3(); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (InRange(index)) positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::DeclareFields(FieldDeclarer<LineRenderer>& fields) {
    fields.Add("positions", &LineRenderer::positions);
    fields.Add("width", &LineRenderer::width).Min(0);
    fields.Add("color", &LineRenderer::color);
}

}  // namespace engine
