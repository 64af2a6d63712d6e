#include "engine/render/RenderPipeline.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/RenderingData.h"

namespace engine {

void RenderPipeline::SetScreenSize(int width, int height) {
    _cameraTarget.width = width > 0 ? width : 1;
    _cameraTarget.height = height > 0 ? height : 1;
}

void RenderPipeline::RenderFrame() {
    _lastFrame.Clear();
    const CameraSystem* cameras = _engine.GetSystem<CameraSystem>();
    if (!cameras) return;
    cameras->EnabledCameras(_cameras);
    for (Camera* camera : _cameras) {
        RenderingData data;
        data.cameraData.camera = camera;
        data.cameraData.cameraId = camera->InstanceId();
        data.cameraData.cameraTargetDescriptor = _cameraTarget;
        data.commandBufferPool = &_pool;
        _renderer.RenderCamera(_lastFrame, data);
    }
}

}  // namespace engine
