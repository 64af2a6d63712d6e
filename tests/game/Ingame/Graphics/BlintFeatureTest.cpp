/*
 * Checks a renderer feature that copies a camera's image through a material into a temporary
 * target and back, first by the commands it records, then by the colours those commands would
 * produce. Every test builds a world with two cameras on one render pipeline, steps at least one
 * frame and reads the pipeline's last frame. The colour tests replay that command list in a small
 * software backend, so a wrong order or target shows up as a wrong colour. The last test takes the
 * feature from the game's content and checks that the pipeline uses a copy of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Ingame/Graphics/BlintFeature.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTargetNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererSettings.h"
#include "engine/render/RenderingData.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::RenderCommand;
using engine::RenderTargetIdentifier;
using Ingame::Graphics::BlintFeature;
using testing_support::TestWorld;

constexpr const char* TMP = "_TemporaryColorTexture";

// Two cameras share one pipeline, so state carried over from one camera to the next shows up in
// the second. The cameras and the pipeline belong to the world, which must therefore be declared
// before the rig. The material belongs to the rig, and recorded commands point to it.
struct PipelineRig {
    explicit PipelineRig(TestWorld& world)
        : first(world.Add<engine::Camera>("First")),
          second(world.Add<engine::Camera>("Second")),
          pipeline(world.Engine().AddSystem<engine::RenderPipeline>()) {
        // Not the main camera, yet it must get the same commands as the first.
        second.SetMain(false);
        invert.SetShader(engine::MaterialShader::Invert);
        pipeline.SetScreenSize(640, 360);
    }
    engine::Camera& first;
    engine::Camera& second;
    engine::RenderPipeline& pipeline;
    engine::Material invert;
};

// Six commands for each of two cameras make twelve: opaque draw, transparent draw, get, blit
// through the material, blit back, release. Repeating this for three frames shows that nothing
// adds up from one frame to the next.
TEST(BlintFeatureTest, EachCameraRecordsItsOwnCopyThroughTheMaterialAndBack) {
    TestWorld world;
    PipelineRig rig(world);
    // The renderer settings fill the settings; a change of them creates the feature again.
    auto& blint = rig.pipeline.DefaultRenderer().AddFeature<BlintFeature>();
    blint.settings.Material.asset = &rig.invert;
    blint.Create();
    ASSERT_NE(blint.Pass(), nullptr);
    EXPECT_EQ(blint.Pass()->Event(), engine::RenderPassEvent::AfterRenderingTransparents);
    // Pins the number behind the name too, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(blint.Pass()->Event()), 500);

    for (int frame = 0; frame < 3; ++frame) {
        world.StepFrame();
        const auto& commands = rig.pipeline.LastFrame().Commands();
        // An ASSERT, because the lambda below indexes the list without a bounds check, up to 1 * 6
        // + 5 = 11.
        ASSERT_EQ(commands.size(), 12u) << "frame " << frame;
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE("camera " + std::to_string(c) + ", frame " + std::to_string(frame));
            const int id = (c == 0 ? rig.first : rig.second).InstanceId();
            const auto source = RenderTargetIdentifier::CameraColor(id);
            const auto tmp = RenderTargetIdentifier::Temporary(TMP);
            // Finds step i of camera c in the flat list: camera 1, step 3 is command 1 * 6 + 3 =
            // 9. Each access also checks the camera id, so commands of the two cameras can't be
            // mixed without a failure.
            const auto at = [&](int i) -> const RenderCommand& {
                EXPECT_EQ(commands[static_cast<std::size_t>(c * 6 + i)].cameraId, id) << "step " << i;
                return commands[static_cast<std::size_t>(c * 6 + i)].command;
            };
            EXPECT_EQ(at(0).kind, RenderCommand::Kind::DrawOpaques);
            EXPECT_EQ(at(1).kind, RenderCommand::Kind::DrawTransparents);

            const RenderCommand& get = at(2);
            EXPECT_EQ(get.kind, RenderCommand::Kind::GetTemporary);
            EXPECT_EQ(engine::RenderTargetNames::NameOf(get.nameId), TMP);
            EXPECT_EQ(get.descriptor, rig.pipeline.CameraTargetDescriptor());
            // Compared with the width the rig set, because two equally wrong descriptors would
            // still pass the line above.
            EXPECT_EQ(get.descriptor.width, 640);

            const RenderCommand& through = at(3);
            EXPECT_EQ(through.kind, RenderCommand::Kind::Blit);
            EXPECT_EQ(through.source, source);
            EXPECT_EQ(through.destination, tmp);
            EXPECT_EQ(through.material, &rig.invert);
            EXPECT_EQ(through.passIndex, 0);

            const RenderCommand& back = at(4);
            EXPECT_EQ(back.kind, RenderCommand::Kind::Blit);
            EXPECT_EQ(back.source, tmp);
            EXPECT_EQ(back.destination, source);
            // The way back must be a plain copy: a second pass through an inverting material would
            // undo the first.
            EXPECT_EQ(back.material, nullptr);

            // Released when the camera's rendering ends, not left to pile up frame after frame.
            EXPECT_EQ(at(5).kind, RenderCommand::Kind::ReleaseTemporary);
            EXPECT_EQ(at(5).nameId, get.nameId);
        }
        EXPECT_TRUE(rig.pipeline.LastFrame().LiveTemporaryTargets().empty());
    }
    // Two cameras over three frames run the pass six times. One buffer is enough for that as long
    // as each run gives it back before the next one asks.
    EXPECT_EQ(rig.pipeline.CommandBuffers().CreatedCount(), 1u) << "the pass's buffer is lent and given back";
    EXPECT_EQ(rig.pipeline.CommandBuffers().InUseCount(), 0u);
}

// A pass the pipeline runs after everything: it tints the image with its material.
class OverlayPass : public engine::RenderPass {
public:
    // The material is held by reference, so it must live as long as frames are rendered with this
    // pass.
    explicit OverlayPass(const engine::Material& material) : _material(material) { SetEvent(engine::RenderPassEvent::AfterRendering); }
    void Execute(engine::RenderContext& context, const engine::RenderingData& data) override {
        engine::CommandBuffer& cmd = data.commandBufferPool->Get();
        cmd.Blit(source, source, &_material, 0);
        // The context gets the buffer before the pool does: once released, it could be lent out
        // again.
        context.ExecuteCommandBuffer(cmd);
        data.commandBufferPool->Release(cmd);
    }
    // Set by OverlayFeature just before the pass is queued.
    RenderTargetIdentifier source;

private:
    const engine::Material& _material;
};

// Aims its one pass at the renderer's current colour target and queues it. Since the same pass
// object serves both cameras and its source is overwritten, a camera's passes have to run before
// the next camera's are added.
class OverlayFeature : public engine::RendererFeature {
public:
    explicit OverlayFeature(const engine::Material& material) : _pass(material) {}
    void Create() override {}
    void AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData&) override {
        _pass.source = renderer.CameraColorTarget();
        renderer.EnqueuePass(_pass);
    }

private:
    OverlayPass _pass;
};

// Carries a frame's commands out on one colour per image, as a backend would on pixels: opaque
// objects paint the camera's background colour, transparent ones blend half of TRANSPARENT in,
// "invert" inverts, "tint" multiplies by the material's colour. Fails on a read of a
// temporary target that was never got.
constexpr ColorRGBA TRANSPARENT(0.2f, 0.4f, 0.6f, 1.0f);

ColorRGBA Half(ColorRGBA a, ColorRGBA b) { return ColorRGBA::Lerp(a, b, 0.5f); }
// Alpha is left alone, so an opaque image stays opaque.
ColorRGBA Inverted(ColorRGBA c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
ColorRGBA Tinted(ColorRGBA c, ColorRGBA by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

// Returns the final colour of each camera, keyed by instance id. Commands are carried out strictly
// in list order on two maps, one for camera images and one for temporary targets. The backgrounds
// must name every camera that draws opaque objects, as a missing id makes at() throw.
std::map<int, ColorRGBA> RunBackend(const engine::RenderContext& frame, const std::map<int, ColorRGBA>& backgrounds) {
    std::map<int, ColorRGBA> cameras;
    std::map<int, ColorRGBA> temporaries;
    const auto read = [&](const RenderTargetIdentifier& id) -> ColorRGBA {
        // Camera images are not checked here: one that was never drawn reads as a default colour
        // without a failure.
        if (id.kind == RenderTargetIdentifier::Kind::CameraColor) return cameras[id.cameraId];
        EXPECT_TRUE(temporaries.contains(id.nameId)) << "read of a target never got: " << id;
        return temporaries[id.nameId];
    };
    const auto write = [&](const RenderTargetIdentifier& id, ColorRGBA c) {
        if (id.kind == RenderTargetIdentifier::Kind::CameraColor) cameras[id.cameraId] = c;
        else temporaries[id.nameId] = c;
    };
    for (const auto& executed : frame.Commands()) {
        const RenderCommand& c = executed.command;
        switch (c.kind) {
            case RenderCommand::Kind::DrawOpaques: write(c.destination, backgrounds.at(executed.cameraId)); break;
            case RenderCommand::Kind::DrawTransparents: write(c.destination, Half(read(c.destination), TRANSPARENT)); break;
            case RenderCommand::Kind::GetTemporary: temporaries[c.nameId] = ColorRGBA::Clear(); break;
            case RenderCommand::Kind::ReleaseTemporary: temporaries.erase(c.nameId); break;
            case RenderCommand::Kind::Blit: {
                // The source is read before the destination is written, so a blit of an image onto
                // itself, as OverlayPass does, needs no temporary target. Materials with other
                // shaders than the two below copy the colour unchanged.
                ColorRGBA color = read(c.source);
                if (c.material && c.material->Shader() == engine::MaterialShader::Invert) color = Inverted(color);
                if (c.material && c.material->Shader() == engine::MaterialShader::Tint) color = Tinted(color, c.material->Color());
                write(c.destination, color);
                break;
            }
        }
    }
    EXPECT_TRUE(temporaries.empty()) << "a temporary target outlived its camera";
    return cameras;
}

// The overlay runs after the effect, so its tint must land on an image that is already inverted.
// Inverting and tinting give different results in the other order, which makes the order visible
// in the final colour.
TEST(BlintFeatureTest, EveryCameraShowsTheInvertedSceneAndWhatComesAfterIsNotInverted) {
    TestWorld world;
    PipelineRig rig(world);
    engine::Material tint;
    tint.SetShader(engine::MaterialShader::Tint);
    tint.SetColor(ColorRGBA(1, 0, 0, 1));
    auto& blint = rig.pipeline.DefaultRenderer().AddFeature<BlintFeature>();
    blint.settings.Material.asset = &rig.invert;
    blint.Create();
    rig.pipeline.DefaultRenderer().AddFeature<OverlayFeature>(tint);

    // The backgrounds differ, so an image that ends up on the wrong camera is noticed.
    const std::map<int, ColorRGBA> backgrounds{{rig.first.InstanceId(), ColorRGBA(0.1f, 0.2f, 0.3f, 1.0f)},
                                               {rig.second.InstanceId(), ColorRGBA(0.9f, 0.8f, 0.0f, 1.0f)}};
    world.StepFrame();
    const std::map<int, ColorRGBA> shown = RunBackend(rig.pipeline.LastFrame(), backgrounds);
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [id, background] : backgrounds) {
        const ColorRGBA scene = Half(background, TRANSPARENT);  // opaque and transparent objects
        // For the first camera, half of (0.1, 0.2, 0.3) and (0.2, 0.4, 0.6) is (0.15, 0.3, 0.45),
        // inverted (0.85, 0.7, 0.55), tinted red (0.85, 0, 0). Tinting before inverting would give
        // (0.85, 1, 1).
        EXPECT_EQ(shown.at(id), Tinted(Inverted(scene), tint.Color())) << "camera " << id;
    }
}

// With no material to go through, the expected image is just the blended scene, without inversion.
TEST(BlintFeatureTest, WithoutAMaterialTheImageIsCopiedUnchanged) {
    TestWorld world;
    PipelineRig rig(world);
    rig.pipeline.DefaultRenderer().AddFeature<BlintFeature>();  // settings never filled
    const std::map<int, ColorRGBA> backgrounds{{rig.first.InstanceId(), ColorRGBA(0.1f, 0.2f, 0.3f, 1.0f)},
                                               {rig.second.InstanceId(), ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f)}};
    world.StepFrame();
    const std::map<int, ColorRGBA> shown = RunBackend(rig.pipeline.LastFrame(), backgrounds);
    for (const auto& [id, background] : backgrounds) EXPECT_EQ(shown.at(id), Half(background, TRANSPARENT));
}

// The content's renderer settings: the pipeline works on its own created copy of each feature,
// and the authored asset stays as it was read.
TEST(BlintFeatureTest, TheContentsRendererGivesThePipelineItsOwnCopyOfThePass) {
    TestWorld world;
    PipelineRig rig(world);
    const engine::ContentBuild build = engine::ContentBuild::Read(RIPOSTE_CONTENT_DIR);
    build.ReadShared(world.Engine());
    ASSERT_TRUE(build.Renderer().has_value());
    // The cast gives null both when the asset is absent and when it has another type; the next
    // line catches either.
    auto* settings = dynamic_cast<engine::RendererSettings*>(world.Engine().Assets().Find(*build.Renderer()));
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Features().size(), 1u);
    const auto* authored = dynamic_cast<const BlintFeature*>(settings->Features()[0].Get());
    ASSERT_NE(authored, nullptr);
    const engine::Material* vignette = authored->settings.Material.Get();
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(vignette->Shader(), engine::MaterialShader::Vignette);

    // An unregistered feature type can't be copied from settings: left out, said.
    OverlayFeature unregistered(rig.invert);
    // The settings now hold two features, while the pipeline is expected to end up with one.
    settings->AddFeature(unregistered);
    rig.pipeline.UseSettings(*settings);
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "can't be copied"));
    ASSERT_EQ(rig.pipeline.DefaultRenderer().Features().size(), 1u);
    const auto* used = dynamic_cast<const BlintFeature*>(rig.pipeline.DefaultRenderer().Features()[0].get());
    ASSERT_NE(used, nullptr);
    EXPECT_NE(used, authored);
    // The copy is a separate object but refers to the same material asset.
    EXPECT_EQ(used->settings.Material.Get(), vignette);
    ASSERT_NE(used->Pass(), nullptr) << "created";
    EXPECT_EQ(authored->Pass(), nullptr) << "the asset itself is never created";

    world.StepFrame();
    int throughVignette = 0;
    for (const auto& executed : rig.pipeline.LastFrame().Commands()) {
        // Counts the blits through the material and leaves out the plain copy back, so two cameras
        // give 2 and not 4.
        throughVignette += executed.command.kind == RenderCommand::Kind::Blit && executed.command.material == vignette ? 1 : 0;
    }
    EXPECT_EQ(throughVignette, 2) << "once for each camera";
}

}  // namespace
