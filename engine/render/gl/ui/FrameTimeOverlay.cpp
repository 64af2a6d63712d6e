/*
 * Handles F3 first, then, while shown, reads the engine's profile into the rows and passes them to
 * the panel.
 */
#include "engine/render/gl/ui/FrameTimeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/gl/ui/FrameTimePanel.h"
#include "engine/ui/Screen.h"

namespace engine::gl {

void FrameTimeOverlay::Draw(const FrameInfo&) {
    // Before the visibility test: a hidden overlay must still see the key that shows it.
    _readout.Update(KeyboardMouseInput::Of(_engine));
    if (!_readout.Visible()) return;
    _readout.Read(_engine.Profile());
    FrameTimePanel::Draw(_gui, _readout, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

}  // namespace engine::gl
