#pragma once
// What a frame's rendering asks of the backend, in order, camera by camera. Headless it is only
// recorded (tests read it); the window's backend carries the commands out.
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderCommand.h"

namespace engine {

struct ExecutedCommand {
    int cameraId = 0;  // instance id of the camera whose rendering recorded it
    RenderCommand command;
};

class RenderContext {
public:
    // Appends the buffer's commands, in its order, to the current camera's rendering; the buffer
    // may be cleared or reused afterwards.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);

    // Renderer side: the rendering of one camera begins and ends. Ending releases every
    // temporary target the camera's passes got, so that none outlives the camera it was got for.
    void BeginCamera(int cameraId);
    void EndCamera();
    // Renderer side: records the renderer's own drawing (DrawOpaques, DrawTransparents).
    void Record(const RenderCommand& command);

    const std::vector<ExecutedCommand>& Commands() const { return _commands; }
    // Temporary targets got and not yet released, by name id.
    const std::vector<int>& LiveTemporaryTargets() const { return _liveTemporaries; }
    void Clear();

private:
    void Track(const RenderCommand& command);

    std::vector<ExecutedCommand> _commands;
    std::vector<int> _liveTemporaries;
    int _cameraId = 0;
};

}  // namespace engine
