/*
 * Turns authored renderer settings into live features and renders each enabled camera into one
 * shared context. UseSettings replaces the renderer's features with registry-made copies;
 * RenderFrame then hands the renderer one camera at a time, with the target size and the command
 * buffer pool. The context is emptied only at the start of the next frame, so its commands stay
 * readable in between.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/RendererSettings.h"
#include "engine/render/RenderingData.h"

namespace engine {

namespace {

// A new feature of the same registered type with the same authored fields.
std::unique_ptr<RendererFeature> CopyOf(const RendererFeature& feature) {
    // typeid of a reference to a polymorphic object gives its most derived type, so the copy is
    // not cut down to the base.
    const TypeInfo* type = TypeRegistry::Find(typeid(feature));
    if (!type || !type->create) return nullptr;
    std::unique_ptr<Object> made = type->create();
    for (const FieldInfo& field : type->fields) field.set(*made, field.get(feature));
    auto* copy = dynamic_cast<RendererFeature*>(made.get());
    if (!copy) return nullptr;
    // Ownership moves only after the cast has succeeded; on the early return `made` still deletes
    // the object.
    made.release();
    copy->SetName(feature.Name());
    return std::unique_ptr<RendererFeature>(copy);
}

}  // namespace

RenderPipeline& RenderPipeline::Of(Engine& engine) { return engine.GetOrAddSystem<RenderPipeline>(); }

void RenderPipeline::UseSettings(const RendererSettings& settings) {
    _renderer.ClearFeatures();
    for (const AssetRef<RendererFeature>& entry : settings.Features()) {
        const RendererFeature* feature = entry.Get();
        if (!feature) continue;
        std::unique_ptr<RendererFeature> copy = CopyOf(*feature);
        if (!copy) {
            Log::Error("The renderer feature '" + feature->Name() + "' of " + settings.Name() + " can't be copied; it is left out");
            continue;
        }
        // Fields and name are already set here, because AddFeature calls Create at once.
        _renderer.AddFeature(std::move(copy));
    }
}

void RenderPipeline::SetScreenSize(int width, int height) {
    // A size of 0 or below becomes 1: 0 x 720 is kept as 1 x 720.
    _cameraTarget.width = width > 0 ? width : 1;
    _cameraTarget.height = height > 0 ? height : 1;
}

void RenderPipeline::RenderFrame() {
    // Cleared before the early return, so a frame without a camera system is empty rather than a
    // repeat of the last one.
    _lastFrame.Clear();
    const CameraSystem* cameras = _engine.GetSystem<CameraSystem>();
    if (!cameras) return;
    cameras->EnabledCameras(_cameras);
    for (Camera* camera : _cameras) {
        RenderingData data;
        data.cameraData.cameraId = camera->InstanceId();
        data.cameraData.cameraTargetDescriptor = _cameraTarget;
        data.commandBufferPool = &_pool;
        _renderer.RenderCamera(_lastFrame, data);
    }
}

}  // namespace engine
