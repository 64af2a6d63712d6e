/*
 * Fills the type registry with the render module's types under fixed text names, and installs the
 * function that casts world-space canvas rays through a camera.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RendererSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VolumeProfile.h"
#include "engine/render/WorldCanvasRayCaster.h"

namespace engine {

// The text names are written out apart from the C++ class names, so renaming a class leaves its
// registered name as it was. A renderer feature's type has to be in the registry too, or
// RenderPipeline::UseSettings leaves the feature out.
void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<Camera>("Engine.Render.Camera");
    types.Add<CameraNoise>("Engine.Render.CameraNoise");
    types.Add<ChromaticAberration>("Engine.Render.ChromaticAberration");
    types.Add<LineRenderer>("Engine.Render.LineRenderer");
    types.Add<Material>("Engine.Render.Material");
    types.Add<MeshRenderer>("Engine.Render.MeshRenderer");
    types.Add<ParticleSystem>("Engine.Render.ParticleSystem");
    types.Add<PostProcessVolume>("Engine.Render.PostProcessVolume");
    // The name comes from the class's own constant, so code that uses the constant can't drift
    // from the registration.
    types.Add<RendererSettings>(RendererSettings::TYPE_NAME);
    types.Add<TrailRenderer>("Engine.Render.TrailRenderer");
    types.Add<VirtualCamera>("Engine.Render.VirtualCamera");
    types.Add<VolumeProfile>("Engine.Render.VolumeProfile");
    // World-space canvases take presses through the cameras this module knows.
    WorldCanvasRays::SetCaster(&CastThroughCamera);
}

}  // namespace engine
