// The render pipeline's recorded commands carried out in a real OpenGL context on a virtual
// display (Mesa's software renderer), in both shader dialects: the content's renderer settings
// darken the picture's corners and leave its centre, and a pass runs at its own event, between
// the renderer's stages.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererSettings.h"
#include "engine/render/RenderingData.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "GlWindowTest.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::gl::GlslDialect;

constexpr int SIZE = testing_support::GlWindowTest::SIZE;
const ColorRGBA BACKGROUND(0.8f, 0.7f, 0.6f, 1.0f);

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Rgb PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// Blits the camera's picture onto itself through a material, at an event of the test's choosing.
class MaterialPass : public engine::RenderPass {
public:
    MaterialPass(const engine::Material& material, engine::RenderPassEvent event) : _material(material) { SetEvent(event); }
    void Execute(engine::RenderContext& context, const engine::RenderingData& data) override {
        engine::CommandBuffer& cmd = data.commandBufferPool->Get();
        cmd.Blit(source, source, &_material, 0);
        context.ExecuteCommandBuffer(cmd);
        data.commandBufferPool->Release(cmd);
    }
    engine::RenderTargetIdentifier source;

private:
    const engine::Material& _material;
};

class MaterialPassFeature : public engine::RendererFeature {
public:
    MaterialPassFeature(const engine::Material& material, engine::RenderPassEvent event) : _pass(material, event) {}
    void Create() override {}
    void AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData&) override {
        _pass.source = renderer.CameraColorTarget();
        renderer.EnqueuePass(_pass);
    }

private:
    MaterialPass _pass;
};

class RecordedCommandsTest : public testing_support::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (!Ready()) return;
        auto& camera = world.Add<engine::Camera>("Camera");
        camera.GetTransform().SetPosition({0, 0, -5});
        testing_support::SetAuthored(camera, "backgroundColor", BACKGROUND);
    }

    std::vector<std::uint8_t> Frame() {
        world.StepFrame();
        RenderScene();
        return engine::gl::Screenshot::ReadPixels(SIZE, SIZE);
    }
};

TEST_P(RecordedCommandsTest, TheContentsRendererDarkensTheCornersAndLeavesTheCentre) {
    engine::RenderPipeline& pipeline = engine::RenderPipeline::Of(world.Engine());
    const auto without = Frame();  // a pipeline without features: the stages alone

    const engine::ContentBuild build = engine::ContentBuild::Read(RIPOSTE_CONTENT_DIR);
    build.ReadShared(world.Engine());
    ASSERT_TRUE(build.Renderer().has_value()) << "the build names its renderer settings";
    auto* settings = dynamic_cast<engine::RendererSettings*>(world.Engine().Assets().Find(*build.Renderer()));
    ASSERT_NE(settings, nullptr);
    pipeline.UseSettings(*settings);
    ASSERT_FALSE(pipeline.DefaultRenderer().Features().empty());

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const auto with = Frame();
        const Rgb centreWithout = PixelAt(without, SIZE / 2, SIZE / 2);
        const Rgb centreWith = PixelAt(with, SIZE / 2, SIZE / 2);
        EXPECT_NEAR(centreWith.Sum(), centreWithout.Sum(), 6) << "the centre about the same";
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{SIZE - 1, 0}, std::pair{0, SIZE - 1}, std::pair{SIZE - 1, SIZE - 1}}) {
            const Rgb cornerWithout = PixelAt(without, x, y);
            const Rgb cornerWith = PixelAt(with, x, y);
            EXPECT_NEAR(cornerWithout.Sum(), centreWithout.Sum(), 3) << "without the pass the picture is even";
            EXPECT_LT(cornerWith.Sum(), cornerWithout.Sum() * 3 / 4) << "corner " << x << "," << y << " darker";
            EXPECT_GT(cornerWith.Sum(), cornerWithout.Sum() / 4) << "but mild: the picture is still seen there";
        }
        // Half-way along an edge less than in the corner.
        EXPECT_GT(PixelAt(with, SIZE / 2, 0).Sum(), PixelAt(with, 0, 0).Sum());
    }
}

struct EventCase {
    const char* name;
    engine::RenderPassEvent event;
    bool paneInverted;  // does the inversion reach the see-through pane drawn after the opaque stage
};

TEST_P(RecordedCommandsTest, APassRunsAtItsEventBetweenTheRenderersStages) {
    engine::Material glass;
    glass.SetColor(ColorRGBA(0, 1, 0, 0.5f));
    auto& pane = world.Add<engine::MeshRenderer>("Pane");
    pane.SetMaterial(&glass);
    pane.GetTransform().SetLocalScale({10, 10, 0.1f});  // covers the view
    engine::Material invert;
    invert.SetShader(engine::MaterialShader::Invert);
    engine::RenderPipeline& pipeline = engine::RenderPipeline::Of(world.Engine());

    const EventCase cases[] = {
        {"after the opaque objects", engine::RenderPassEvent::AfterRenderingOpaques, false},
        {"after the transparent objects", engine::RenderPassEvent::AfterRenderingTransparents, true},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        pipeline.DefaultRenderer().ClearFeatures();
        pipeline.DefaultRenderer().AddFeature<MaterialPassFeature>(invert, c.event);
        const Rgb centre = PixelAt(Frame(), SIZE / 2, SIZE / 2);
        // The lit glass is green at half strength over the background (0.8 0.7 0.6). Inverted
        // before the glass: the background becomes (0.2 0.3 0.4) and the glass is blended over it
        // as it is, red and blue low. Inverted after: the blend is inverted, red and blue high.
        if (c.paneInverted) {
            EXPECT_GT(centre.r, 100) << centre.r << " " << centre.g << " " << centre.b;
            EXPECT_GT(centre.b, 128) << centre.r << " " << centre.g << " " << centre.b;
        } else {
            EXPECT_LT(centre.r, 60) << centre.r << " " << centre.g << " " << centre.b;
            EXPECT_LT(centre.b, 100) << centre.r << " " << centre.g << " " << centre.b;
            EXPECT_GT(centre.g, centre.b);
        }
    }
}

// Reads a temporary target it never got: a fault of the pass, not of the frame.
class StrayPass : public engine::RenderPass {
public:
    StrayPass() { SetEvent(engine::RenderPassEvent::AfterRenderingTransparents); }
    void Execute(engine::RenderContext& context, const engine::RenderingData& data) override {
        engine::CommandBuffer& cmd = data.commandBufferPool->Get();
        cmd.Blit(engine::RenderTargetIdentifier::Temporary("_NeverGot"), source);
        context.ExecuteCommandBuffer(cmd);
        data.commandBufferPool->Release(cmd);
    }
    engine::RenderTargetIdentifier source;
};

class StrayFeature : public engine::RendererFeature {
public:
    void Create() override {}
    void AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData&) override {
        _pass.source = renderer.CameraColorTarget();
        renderer.EnqueuePass(_pass);
    }

private:
    StrayPass _pass;
};

TEST_P(RecordedCommandsTest, ABlitFromATargetNeverGotIsSkippedAndSaidOnce) {
    engine::RenderPipeline::Of(world.Engine()).DefaultRenderer().AddFeature<StrayFeature>();
    engine::Log::Clear();
    for (int frame = 0; frame < 3; ++frame) {
        const Rgb centre = PixelAt(Frame(), SIZE / 2, SIZE / 2);
        EXPECT_NEAR(centre.r, 204, 2) << "the background, untouched";
    }
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "has not got"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, RecordedCommandsTest, ::testing::Values(GlslDialect::Desktop330, GlslDialect::Es300),
                         [](const auto& info) {
                             return info.param == GlslDialect::Es300 ? std::string("Es300") : std::string("Desktop330");
                         });

}  // namespace
