#include "engine/platform/HeadlessHost.h"

#include "engine/input/KeyboardMouseInput.h"
#include "engine/platform/HostLoop.h"

namespace engine {

std::int64_t HeadlessHost::Run(std::int64_t frames) { return HostLoop(_engine, *this).Run(frames); }

void HeadlessHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) {
    // Events of frames already past (a script started late) are delivered now, in their order.
    while (_next < _script.size() && _script[_next].frame <= frame) events.push_back(_script[_next++].event);
    if (_nextKey < _keys.size() && _keys[_nextKey].frame <= frame) {
        KeyboardMouseInput& keyboard = KeyboardMouseInput::Of(_engine);
        for (; _nextKey < _keys.size() && _keys[_nextKey].frame <= frame; ++_nextKey) {
            const ScriptedKeyEvent& key = _keys[_nextKey];
            key.down ? keyboard.KeyDown(key.key) : keyboard.KeyUp(key.key);
        }
    }
}

}  // namespace engine
