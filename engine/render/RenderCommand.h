#pragma once
// One recorded rendering step. Headless, commands are only recorded (tests read them); the
// window's backend carries them out in order.
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class Material;

struct RenderCommand {
    enum class Kind {
        GetTemporary,      // `nameId`, `descriptor`
        ReleaseTemporary,  // `nameId`
        Blit,              // `source` -> `destination`; through `material`'s pass `passIndex`, or a copy
        DrawOpaques,       // the renderer's own drawing of the camera's opaque objects, into `destination`
        DrawTransparents,  // the same for the transparent objects
    };

    Kind kind = Kind::Blit;
    int nameId = 0;  // temporary targets: the id of the name (RenderTargetNames)
    RenderTextureDescriptor descriptor;
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    const Material* material = nullptr;  // Blit: null for a plain copy
    int passIndex = -1;                  // Blit with a material: the shader pass; -1 otherwise
};

}  // namespace engine
