#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    State& screen = Current();
    if (width == screen.width && height == screen.height) return;
    screen.width = width;
    screen.height = height;
    ++screen.version;
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    auto atLeastZero = [](float value) { return value > 0.0f ? value : 0.0f; };
    insets = {atLeastZero(insets.left), atLeastZero(insets.right), atLeastZero(insets.top), atLeastZero(insets.bottom)};
    State& screen = Current();
    if (insets == screen.insets) return;
    screen.insets = insets;
    ++screen.version;
}

Rect Screen::SafeArea() {
    const State& screen = Current();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // A pixel at least is left, between the insets, so that a layout never divides by zero.
    const float left = std::min(screen.insets.left, width - 1.0f);
    const float bottom = std::min(screen.insets.bottom, height - 1.0f);
    const float right = std::min(screen.insets.right, width - 1.0f - left);
    const float top = std::min(screen.insets.top, height - 1.0f - bottom);
    return {{left, bottom}, {width - left - right, height - bottom - top}};
}

void Screen::SetSize(int width, int height, Scene& scene) {
    SetSize(width, height);
    // The screen changes seldom (a window resized, a phone turned): lay everything out now.
    RectTransform::RefreshScene(scene);
}

}  // namespace engine
