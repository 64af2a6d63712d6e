#include "engine/host/HeadlessHost.h"

#include "engine/core/Engine.h"
#include "engine/host/HostLoop.h"
#include "engine/input/DragUnits.h"
#include "engine/ui/Screen.h"

namespace engine {

std::int64_t HeadlessHost::Run(std::int64_t frames) { return HostLoop(_engine, *this).Run(frames); }

void HeadlessHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) {
    // Before the input: a click of this frame finds its element where the new layout puts it.
    while (_nextScreenSize < _screenSizes.size() && _screenSizes[_nextScreenSize].frame <= frame) {
        const ScriptedScreenSize& screen = _screenSizes[_nextScreenSize++];
        DragUnits::SetPerPixel(screen.dragUnitsPerPixel);
        Screen::SetSafeAreaInsets(screen.insets);
        Screen::SetSize(screen.width, screen.height, _engine.ActiveScene());
    }
    _feed.Take(frame, _engine, events);
}

}  // namespace engine
