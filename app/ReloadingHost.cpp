#include "ReloadingHost.h"

#include "engine/input/KeyboardMouseInput.h"

void ReloadingHost::WatchForPlayer() { _watcher = std::make_unique<engine::FolderWatcher>(_reload.Folder()); }

bool ReloadingHost::Asked(std::int64_t frame) {
    bool asked = false;
    for (; _nextScripted < _scripted.size() && _scripted[_nextScripted].frame <= frame; ++_nextScripted) asked = true;
    if (_watcher) {
        // Polled every frame; the watcher itself looks only a few times a second.
        if (_watcher->Changed(engine::FolderWatcher::Clock::now())) asked = true;
        // Pressed in the frame just run: its keys reached the polling then.
        if (engine::KeyboardMouseInput::Of(_engine).GetKeyDown(engine::KeyCode::F5)) asked = true;
    }
    return asked;
}

void ReloadingHost::CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) {
    // Before the input: a click of this frame finds its element in the reloaded scene.
    if (Asked(frame)) _reload.Reload(_engine);
    _inner.CollectInput(frame, events);
}
