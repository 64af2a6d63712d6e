#pragma once
// A host around the host that runs the game: before a frame's input it carries out the reloads
// asked for since the last frame (the script's reload lines, a save in the watched content
// folder, F5 pressed in the window), one reload for however many asked. Everything else is the
// inner host's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ContentReload.h"
#include "engine/host/IHost.h"
#include "engine/host/PointerScript.h"
#include "engine/platform/FolderWatcher.h"

namespace engine {
class Engine;
}

class ReloadingHost : public engine::IHost {
public:
    ReloadingHost(engine::IHost& inner, engine::Engine& engine, ContentReload& reload, std::vector<engine::ScriptedReload> scripted)
        : _inner(inner), _engine(engine), _reload(reload), _scripted(std::move(scripted)) {}

    // A window's: a save in the content folder reloads, and so does F5.
    void WatchForPlayer();

    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override { return _inner.FrameTime(frame); }
    bool EndFrame() override { return _inner.EndFrame(); }

private:
    bool Asked(std::int64_t frame);

    engine::IHost& _inner;
    engine::Engine& _engine;
    ContentReload& _reload;
    std::vector<engine::ScriptedReload> _scripted;  // in frame order
    std::size_t _nextScripted = 0;
    std::unique_ptr<engine::FolderWatcher> _watcher;  // null: no save reloads
};
