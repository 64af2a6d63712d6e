/*
 * Keeps the context's drag scale usable: NaN, infinity, 0 or -2 becomes 1.
 */
#include "engine/input/DragUnits.h"

#include <cmath>

namespace engine {

void DragUnits::SetPerPixel(float units) { Current().perPixel = std::isfinite(units) && units > 0.0f ? units : 1.0f; }

}  // namespace engine
