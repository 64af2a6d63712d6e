#include "engine/ui/IImmediateGui.h"

#include "engine/core/Engine.h"
#include "engine/ui/RecordingImmediateGui.h"
#include "engine/ui/Screen.h"

namespace engine {

IImmediateGui& IImmediateGui::Of(Engine& engine) { return engine.GetOrAddSystem<IImmediateGui, RecordingImmediateGui>(); }

bool IImmediateGui::CapturesPointerAt(Vec2 position) const {
    // The GUI's rectangles count from the top of the screen.
    const float fromTop = static_cast<float>(Screen::Height()) - position.y;
    for (const GuiRect& rect : _controls) {
        if (rect.Contains(position.x, fromTop)) return true;
    }
    return false;
}

}  // namespace engine
