#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_version;
    // The screen changes seldom (a window resized, a phone turned): lay everything out now, so
    // that Transforms read right away are where the new screen puts them.
    if (Engine::HasCurrent()) RectTransform::RefreshScene(Engine::Current().ActiveScene());
}

}  // namespace engine
