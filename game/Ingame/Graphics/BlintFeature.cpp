/*
 * Queues one render pass per call of AddRenderPasses, which copies the camera's colour image
 * through a material and back. Create has to run first, since AddRenderPasses uses the pass it
 * builds.
 */
#include "Ingame/Graphics/BlintFeature.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderingData.h"

namespace Ingame::Graphics {

BlintFeature::CustomRenderPass::CustomRenderPass(const engine::Material* material) : _material(material) {
    _tmpRendererHandler.Init(TEMPORARY_TARGET_NAME);
}

void BlintFeature::CustomRenderPass::Execute(engine::RenderContext& context, const engine::RenderingData& renderingData) {
    engine::CommandBufferPool& pool = *renderingData.commandBufferPool;
    engine::CommandBuffer& cmd = pool.Get();
    const engine::RenderTargetIdentifier temporary = _tmpRendererHandler.Identifier();
    cmd.GetTemporaryRT(_tmpRendererHandler.Id(), renderingData.cameraData.cameraTargetDescriptor);
    // Goes through a temporary target because a shader cannot dependably read the image it is
    // writing; the second blit brings the result back.
    cmd.Blit(source, temporary, _material, SHADER_PASS);
    cmd.Blit(temporary, source);
    // The temporary target is left to the end of the camera's rendering, which releases it.
    context.ExecuteCommandBuffer(cmd);
    pool.Release(cmd);
}

void BlintFeature::Create() {
    // The pass keeps the raw material pointer taken here, so a material assigned later takes
    // effect only after another Create.
    m_ScriptablePass = std::make_unique<CustomRenderPass>(settings.Material.Get());
    m_ScriptablePass->SetEvent(engine::RenderPassEvent::AfterRenderingTransparents);
}

void BlintFeature::AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData& renderingData) {
    (void)renderingData;
    m_ScriptablePass->source = renderer.CameraColorTarget();
    renderer.EnqueuePass(*m_ScriptablePass);
}

}  // namespace Ingame::Graphics
