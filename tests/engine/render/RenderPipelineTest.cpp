/*
 * Drives a render pipeline over small worlds and reads back the commands recorded for its last
 * frame, then checks the command buffer's copy call on its own. A feature hands its passes to the
 * renderer, and each pass borrows a buffer from the frame's pool, records a copy that carries its
 * own name, has the context execute it and gives the buffer back. The executed commands are then
 * turned into short words, so that a whole frame can be compared with an expected list. Features
 * have to be added before the frame is stepped, because the recorded commands come from that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTargetNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderingData.h"
#include "support/TestWorld.h"

namespace {

using engine::RenderCommand;
using engine::RenderPassEvent;
using engine::RenderTargetIdentifier;
using testing_support::TestWorld;

// A pass that marks where it ran with a copy named after it, and may get a temporary target it
// never releases.
class MarkerPass : public engine::RenderPass {
public:
    MarkerPass(std::string name, RenderPassEvent event, bool keepsTarget = false) : _name(std::move(name)), _keepsTarget(keepsTarget) {
        SetEvent(event);
    }
    void Execute(engine::RenderContext& context, const engine::RenderingData& data) override {
        engine::CommandBuffer& cmd = data.commandBufferPool->Get();
        // The target goes under the same name the copy below reads from. Nothing here releases it,
        // so the "release kept" step expected by the second test has to come from the pipeline.
        if (_keepsTarget) cmd.GetTemporaryRT(engine::RenderTargetNames::IdOf(_name), data.cameraData.cameraTargetDescriptor);
        // Blit takes its source first: the marker's name is the source of the copy, and the member
        // called `source` is its destination.
        cmd.Blit(RenderTargetIdentifier::Temporary(_name), source);
        context.ExecuteCommandBuffer(cmd);
        // Given back in the same call that borrowed it. The second test relies on this when it
        // expects no buffer in use after a frame and at most one ever created.
        data.commandBufferPool->Release(cmd);
    }
    // Filled in by MarkerFeature each time it enqueues the pass, so it must be set before Execute
    // runs.
    RenderTargetIdentifier source;

private:
    std::string _name;
    bool _keepsTarget;
};

class MarkerFeature : public engine::RendererFeature {
public:
    // The vector is not resized after this, so a pass handed to the renderer keeps its address.
    explicit MarkerFeature(std::vector<MarkerPass> passes) : _passes(std::move(passes)) {}
    void Create() override {}
    void AddRenderPasses(engine::Renderer& renderer, const engine::RenderingData&) override {
        // By reference, so that the target is stored in the very pass that is enqueued and not in
        // a copy.
        for (MarkerPass& pass : _passes) {
            pass.source = renderer.CameraColorTarget();
            renderer.EnqueuePass(pass);
        }
    }

private:
    std::vector<MarkerPass> _passes;
};

std::string Name(int id) { return engine::RenderTargetNames::NameOf(id); }

// The frame's steps as short words: draws, marker copies by name, releases.
std::vector<std::string> Steps(const engine::RenderContext& context) {
    std::vector<std::string> steps;
    for (const auto& executed : context.Commands()) {
        const RenderCommand& c = executed.command;
        // A command of a kind not listed adds no word, so this list can be shorter than the
        // command list.
        switch (c.kind) {
            case RenderCommand::Kind::DrawOpaques: steps.push_back("opaques"); break;
            case RenderCommand::Kind::DrawTransparents: steps.push_back("transparents"); break;
            case RenderCommand::Kind::Blit: steps.push_back(Name(c.source.nameId)); break;
            case RenderCommand::Kind::GetTemporary: steps.push_back("get " + Name(c.nameId)); break;
            case RenderCommand::Kind::ReleaseTemporary: steps.push_back("release " + Name(c.nameId)); break;
        }
    }
    return steps;
}

TEST(RenderPipelineTest, PassesRunInEventOrderAroundTheRenderersOwnDrawing) {
    TestWorld world;
    world.Add<engine::Camera>("Camera");
    auto& pipeline = world.Engine().AddSystem<engine::RenderPipeline>();
    // Enqueued out of order; equal events keep their enqueue order.
    pipeline.DefaultRenderer().AddFeature<MarkerFeature>(std::vector<MarkerPass>{
        {"late", RenderPassEvent::AfterRendering},
        {"afterTransparents", RenderPassEvent::AfterRenderingTransparents},
        {"afterOpaques", RenderPassEvent::AfterRenderingOpaques},
        {"beforeOpaques", RenderPassEvent::BeforeRenderingOpaques},
        {"afterTransparents2", RenderPassEvent::AfterRenderingTransparents},
        {"beforeTransparents", RenderPassEvent::BeforeRenderingTransparents},
        {"first", RenderPassEvent::BeforeRendering},
    });
    world.StepFrame();
    // Seven markers and two draws make nine steps. None of these passes keeps a target, so no get
    // or release appears.
    EXPECT_EQ(Steps(pipeline.LastFrame()),
              (std::vector<std::string>{"first", "beforeOpaques", "opaques", "afterOpaques", "beforeTransparents", "transparents",
                                        "afterTransparents", "afterTransparents2", "late"}));
}

TEST(RenderPipelineTest, TargetsAPassKeepsAreReleasedWhenItsCameraEndsAndBuffersAreReused) {
    TestWorld world;
    auto& first = world.Add<engine::Camera>("First");
    auto& second = world.Add<engine::Camera>("Second");
    // Not being the main camera does not leave it out: it still gets its five steps below.
    second.SetMain(false);
    world.Add<engine::Camera>("Off").SetEnabled(false);
    auto& pipeline = world.Engine().AddSystem<engine::RenderPipeline>();
    pipeline.DefaultRenderer().AddFeature<MarkerFeature>(std::vector<MarkerPass>{{"kept", RenderPassEvent::AfterRenderingOpaques, true}});

    for (int frame = 0; frame < 3; ++frame) {
        world.StepFrame();
        const auto& commands = pipeline.LastFrame().Commands();
        // An assertion that stops the test, since the loop below indexes up to commands[9].
        ASSERT_EQ(commands.size(), 10u) << "two cameras of five steps; the disabled one is not drawn";
        for (std::size_t c = 0; c < 2; ++c) {
            // Commands 0 to 4 must carry the first camera's id and 5 to 9 the second's, so the
            // cameras' steps are not interleaved.
            const int id = (c == 0 ? first : second).InstanceId();
            for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(commands[c * 5 + i].cameraId, id) << "step " << c * 5 + i;
        }
        EXPECT_EQ(Steps(pipeline.LastFrame()), (std::vector<std::string>{"opaques", "get kept", "kept", "transparents", "release kept",
                                                                         "opaques", "get kept", "kept", "transparents", "release kept"}))
            << "frame " << frame;
        EXPECT_TRUE(pipeline.LastFrame().LiveTemporaryTargets().empty());
        EXPECT_EQ(pipeline.CommandBuffers().InUseCount(), 0u);
    }
    EXPECT_LE(pipeline.CommandBuffers().CreatedCount(), 1u) << "every buffer goes back and is lent again";
}

TEST(CommandBufferTest, ABlitWithoutAMaterialIsAPlainCopy) {
    engine::Material invert;
    engine::CommandBuffer cmd;
    const auto a = RenderTargetIdentifier::CameraColor(1);
    const auto b = RenderTargetIdentifier::Temporary("t");
    cmd.Blit(a, b, &invert, 0);
    // Pass 3 means nothing without a material: it must be recorded as -1, just as in the call that
    // names no pass.
    cmd.Blit(b, a, nullptr, 3);
    cmd.Blit(b, a);
    ASSERT_EQ(cmd.Commands().size(), 3u);
    EXPECT_EQ(cmd.Commands()[0].material, &invert);
    EXPECT_EQ(cmd.Commands()[0].passIndex, 0);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(cmd.Commands()[i].material, nullptr);
        EXPECT_EQ(cmd.Commands()[i].passIndex, -1);
        EXPECT_EQ(cmd.Commands()[i].source, b);
        EXPECT_EQ(cmd.Commands()[i].destination, a);
    }
}

}  // namespace
