#pragma once
// A full-screen image pass: after a camera's transparent objects are drawn, its colour image is
// run through an authored material (shader pass 0) and written back. It sits in the render
// pipeline's renderer, not in a level, and runs for every camera that renderer draws.
#include <memory>

#include "engine/core/FieldRecord.h"
#include "engine/core/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RendererFeature.h"

namespace Ingame::Graphics {

class BlintFeature : public engine::RendererFeature {
public:
    // Authored with the feature, which the renderer settings list.
    struct Settings {
        static void DeclareFields(engine::RecordDeclarer<Settings>& fields) { fields.Add("material", &Settings::Material); }
        // The material applied to the whole image; without one the image is copied unchanged.
        engine::AssetRef<engine::Material> Material;
    };

    class CustomRenderPass : public engine::RenderPass {
    public:
        static constexpr const char* TEMPORARY_TARGET_NAME = "_TemporaryColorTexture";
        static constexpr int SHADER_PASS = 0;

        explicit CustomRenderPass(const engine::Material* material);

        void Execute(engine::RenderContext& context, const engine::RenderingData& renderingData) override;

        // The camera's colour target; set before each enqueue.
        engine::RenderTargetIdentifier source;

    private:
        const engine::Material* _material;
        engine::RenderTargetHandle _tmpRendererHandler;
    };

    static void DeclareFields(engine::FieldDeclarer<BlintFeature>& fields) { fields.Add("settings", &BlintFeature::settings); }

    BlintFeature() = default;

    void Create() override;
    void AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData& renderingData) override;

    // Null until Create.
    const CustomRenderPass* Pass() const { return m_ScriptablePass.get(); }

    Settings settings;

private:
    std::unique_ptr<CustomRenderPass> m_ScriptablePass;
};

}  // namespace Ingame::Graphics
