#pragma once
// What a render pass is told about the camera being rendered.
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class CommandBufferPool;

struct CameraData {
    int cameraId = 0;  // the instance id of the camera being rendered
    // Size of the camera's colour image.
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct RenderingData {
    CameraData cameraData;
    // The pipeline's pool of command buffers; never null while a camera renders.
    CommandBufferPool* commandBufferPool = nullptr;
};

}  // namespace engine
