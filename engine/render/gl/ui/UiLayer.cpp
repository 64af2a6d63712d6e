/*
 * Each frame rebuilds the draw list from the active scene and then hands it to the batch together
 * with both atlases, which the drawer consults while building; the build therefore has to come
 * first.
 */
#include "engine/render/gl/ui/UiLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace engine::gl {

UiLayer::UiLayer(Engine& engine, GlslDialect dialect, FontSet fonts)
    : _engine(engine), _fonts(std::move(fonts)), _drawer(_fonts, _atlas, _pictures), _batch(dialect) {
    // Tests the member, since the parameter has been moved from.
    if (!_fonts.HasRegular()) Log::Warning("No user-interface font was found: labels are not drawn");
}

void UiLayer::Draw(const FrameInfo& frame) {
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vec2 drawable{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    _drawer.Build(_engine.ActiveScene(), screen, drawable, _list);
    _batch.Draw(_list, _atlas, &_pictures, frame.width, frame.height);
}

}  // namespace engine::gl
