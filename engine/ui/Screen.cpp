#include "engine/ui/Screen.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_version;
}

void Screen::SetSize(int width, int height, Scene& scene) {
    SetSize(width, height);
    // The screen changes seldom (a window resized, a phone turned): lay everything out now.
    RectTransform::RefreshScene(scene);
}

}  // namespace engine
