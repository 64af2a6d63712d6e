/*
 * Handles the key, turns the guides into quads, draws them and then adds the legend. The legend
 * uses the guides gathered by the build, so it must follow it.
 */
#include "engine/render/gl/ui/GuideOverlay.h"

#include "engine/core/Engine.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/GuideLegend.h"
#include "engine/render/gl/ui/GuideLegendPanel.h"
#include "engine/ui/Screen.h"

namespace engine::gl {

void GuideOverlay::Draw(const FrameInfo& frame) {
    _drawer.Update(KeyboardMouseInput::Of(_engine));
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vec2 drawable{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    // Runs while hidden too: it empties the list, and the batch skips an empty one.
    _drawer.Build(_engine.ActiveScene(), screen, drawable, _atlas.WhiteUv(), _list);
    _batch.Draw(_list, _atlas, frame.width, frame.height);
    if (_legendGui && _drawer.Visible()) GuideLegendPanel::Draw(*_legendGui, GuideLegend::Of(_drawer.LastGuides()), screen);
}

}  // namespace engine::gl
