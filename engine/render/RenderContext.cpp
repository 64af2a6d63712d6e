#include "engine/render/RenderContext.h"

#include <algorithm>

namespace engine {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& command : buffer.Commands()) Record(command);
}

void RenderContext::Record(const RenderCommand& command) {
    Track(command);
    // In place: copied through temporaries, a frame of the full-screen pass took a quarter longer.
    ExecutedCommand& executed = _commands.emplace_back();
    executed.cameraId = _cameraId;
    executed.command = command;
}

void RenderContext::Track(const RenderCommand& command) {
    if (command.kind == RenderCommand::Kind::GetTemporary) {
        // Getting a name that is live again reuses the same target: one release frees it.
        if (std::find(_liveTemporaries.begin(), _liveTemporaries.end(), command.nameId) == _liveTemporaries.end()) {
            _liveTemporaries.push_back(command.nameId);
        }
    } else if (command.kind == RenderCommand::Kind::ReleaseTemporary) {
        std::erase(_liveTemporaries, command.nameId);
    }
}

void RenderContext::BeginCamera(int cameraId) { _cameraId = cameraId; }

void RenderContext::EndCamera() {
    while (!_liveTemporaries.empty()) {
        RenderCommand release;
        release.kind = RenderCommand::Kind::ReleaseTemporary;
        release.nameId = _liveTemporaries.front();
        Record(release);
    }
    _cameraId = 0;
}

void RenderContext::Clear() {
    _commands.clear();
    _liveTemporaries.clear();
    _cameraId = 0;
}

}  // namespace engine
