#pragma once
// What a render pass is told about the camera being rendered.
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class Camera;
class CommandBufferPool;

struct CameraData {
    const Camera* camera = nullptr;  // never null while a camera renders
    int cameraId = 0;                // the camera's instance id
    // Size and format of the camera's colour image.
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct RenderingData {
    CameraData cameraData;
    // The pipeline's pool of command buffers; never null while a camera renders.
    CommandBufferPool* commandBufferPool = nullptr;
};

}  // namespace engine
