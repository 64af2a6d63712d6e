#pragma once
// A small window under a virtual display with Mesa's software renderer, in the dialect of the
// test's parameter, with a scene renderer drawing into it; the test skips where no virtual
// display starts. One display serves the whole process: SDL's video, once up, stays connected to
// the display it first met until the process ends, so a display of each test's own would leave
// the second test's window on the first one's server, gone by then.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/sdl/SdlWindow.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/SceneRenderer.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

namespace testing_support {

class GlWindowTest : public ::testing::TestWithParam<engine::gl::GlslDialect> {
public:
    static constexpr int SIZE = 64;

protected:
    void SetUp() override {
        const VirtualDisplay& display = ProcessDisplay();
        if (!display.Running()) GTEST_SKIP() << "no virtual display for the drawing test: " << display.Problem();
        setenv("DISPLAY", display.Display().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string error;
        window = engine::sdl::SdlWindow::Open({"test", SIZE, SIZE, GetParam() == engine::gl::GlslDialect::Es300}, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = std::make_unique<engine::gl::SceneRenderer>();
        ASSERT_TRUE(renderer->Initialize(window->Dialect(), error)) << error;
        renderer->SetSize(SIZE, SIZE);
    }

    void TearDown() override {
        renderer.reset();  // before the context goes
        window.reset();
    }

    // Started by the first test that asks, stopped when the process exits.
    static const VirtualDisplay& ProcessDisplay() {
        static const VirtualDisplay display(SIZE, SIZE);
        return display;
    }

    // The world's scene drawn as the window draws it: from its draw list, with the render
    // pipeline's commands when the engine has a pipeline.
    void RenderScene() { renderer->Render(drawList.Build(world.Scene()), world.Engine().GetSystem<engine::RenderPipeline>()); }

    // Whether a derived SetUp may go on after this one's.
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    TestWorld world;
    engine::DrawListBuilder drawList;
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::gl::SceneRenderer> renderer;
};

}  // namespace testing_support
