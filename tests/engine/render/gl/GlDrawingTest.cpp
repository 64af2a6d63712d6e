// The drawing itself, in a real OpenGL context on a virtual display (Mesa's software renderer):
// in both shader dialects the scene's shaders build and draw, and a full-screen pass added to the
// post-processing chain runs on the picture.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/IPostPass.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/Shaders.h"
#include "GlWindowTest.h"
#include "support/TestWorld.h"

namespace {

using engine::gl::GlslDialect;

// Taken from the window fixture, so that the row length used to index pixels matches the window
// that was drawn.
constexpr int SIZE = testing_support::GlWindowTest::SIZE;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
    // Four bytes a pixel, rows of SIZE pixels: (32, 32) in a 64 wide picture starts at (32 * 64 +
    // 32) * 4 = 8320. The fourth byte is not read.
    const auto i = (static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// Paints the whole picture in one colour: shows that a pass sees the chain's context and that
// what it leaves in the destination reaches the window.
constexpr const char* FILL_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0) + 0.0 * texture(uSource, vUv); }
)";

class FillPass : public engine::gl::IPostPass {
public:
    // Builds a GL program, so a context must be current by now. A constructor cannot return the
    // outcome, so it is kept in `built` for the test to assert before the pass is added.
    explicit FillPass(GlslDialect dialect) {
        std::string error;
        built = program.Build(dialect, engine::gl::shaders::FULL_SCREEN_VERTEX, FILL_FRAGMENT, error);
    }
    void Execute(engine::gl::PostPassContext& context) override {
        ++runs;
        context.Blit(context.Source(), context.Destination(), &program);
    }
    engine::gl::ShaderProgram program;
    bool built = false;
    int runs = 0;
};

class GlDrawingTest : public testing_support::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the code below would go on to use a window that may be null.
        if (!Ready()) return;
        // If another dialect than the requested one were opened, the two parameter runs could end
        // up testing the same shaders.
        ASSERT_EQ(window->Dialect(), GetParam());

        auto& camera = world.Add<engine::Camera>("Camera");
        camera.GetTransform().SetPosition({0, 0, -5});
        red.SetColor(engine::ColorRGBA(1, 0, 0, 1));
        auto& box = world.Add<engine::MeshRenderer>("Box");
        // The box is given the material's address, so the material is a fixture member and
        // outlasts the test body.
        box.SetMaterial(&red);
        box.GetTransform().SetEulerAngles({0, 30, 0});  // turned to the light a little
        world.StepFrame();
    }

    // Draws the world as it stands without stepping a frame, so a test that moves something calls
    // StepFrame first.
    std::vector<std::uint8_t> Draw() {
        RenderScene();
        return engine::gl::Screenshot::ReadPixels(SIZE, SIZE);
    }

    engine::Material red;
};

TEST_P(GlDrawingTest, TheMainCameraSeesTheLitBoxInFrontOfTheBackground) {
    const auto pixels = Draw();
    const Rgb centre = PixelAt(pixels, SIZE / 2, SIZE / 2);
    EXPECT_GT(centre.r, 80) << "lit red";
    EXPECT_LT(centre.g, 10);
    EXPECT_LT(centre.b, 10);
    const Rgb corner = PixelAt(pixels, 0, 0);  // the camera's background colour, 0.12 0.13 0.16
    // The background scaled to bytes: 0.12 * 255 = 30.6, 0.13 * 255 = 33.2 and 0.16 * 255 = 40.8,
    // with 2 to spare for rounding.
    EXPECT_NEAR(corner.r, 31, 2);
    EXPECT_NEAR(corner.g, 33, 2);
    EXPECT_NEAR(corner.b, 41, 2);
}

TEST_P(GlDrawingTest, ALineBehindASeeThroughPaneIsSeenThroughItAndOneInFrontIsNot) {
    engine::Material glass;
    glass.SetColor(engine::ColorRGBA(0, 1, 0, 0.5f));
    auto& pane = world.Add<engine::MeshRenderer>("Pane");
    pane.SetMaterial(&glass);
    pane.GetTransform().SetPosition({0, 0, -3});  // between the camera and the box
    pane.GetTransform().SetLocalScale({4, 4, 0.1f});
    auto& line = world.Add<engine::LineRenderer>("Line");
    line.SetPositionCount(2);
    line.SetWidth(0.5f);
    line.SetColor(engine::ColorRGBA(1, 1, 1, 1));
    struct Case {
        const char* name;
        float z;
        bool tinted;
    };
    // Seen from the camera at z = -5, the pane is at -3 and the box at 0. A line at -2 lies
    // between pane and box, one at -4 between camera and pane.
    for (const Case c : {Case{"behind", -2.0f, true}, Case{"in front", -4.0f, false}}) {
        SCOPED_TRACE(c.name);
        line.GetTransform().SetPosition({0, 0, c.z});
        // The points are in world space: added to the transform's position, the -2 of the first
        // case would land at -4, in front of the pane.
        line.SetPosition(0, {-1, 0, c.z});
        line.SetPosition(1, {1, 0, c.z});
        world.StepFrame();
        const Rgb centre = PixelAt(Draw(), SIZE / 2, SIZE / 2);
        EXPECT_GT(centre.g, 150) << "white, or the lit glass over white";
        if (c.tinted) {
            // The glass has no red and an alpha of 0.5, so about 0.5 * 255 = 128 of the white
            // line's red is left.
            EXPECT_LT(centre.r, 160) << "half the white line through the green glass";
        } else {
            EXPECT_GT(centre.r, 240) << "the white line over the glass";
        }
    }
}

TEST_P(GlDrawingTest, AnAddedFullScreenPassRunsOnThePictureEveryFrame) {
    auto pass = std::make_unique<FillPass>(GetParam());
    // Taken before the chain becomes the owner. Moving the unique_ptr leaves the pass at the same
    // address, so its run count can still be read.
    FillPass& fill = *pass;
    ASSERT_TRUE(fill.built);
    renderer->PostProcess().AddPass(std::move(pass));
    for (int frame = 0; frame < 2; ++frame) {
        const auto pixels = Draw();
        // A corner and the centre, to show that the pass covers more than the place where the box
        // was drawn.
        for (const Rgb p : {PixelAt(pixels, 0, 0), PixelAt(pixels, SIZE / 2, SIZE / 2)}) {
            EXPECT_EQ(p.r, 0);
            EXPECT_EQ(p.g, 255);
            EXPECT_EQ(p.b, 0);
        }
    }
    EXPECT_EQ(fill.runs, 2);
}

// Each mesh and each vertex run is a draw call of its own, counted for the frame-time overlay.
TEST_P(GlDrawingTest, EveryMeshAndVertexRunDrawnIsCounted) {
    const auto callsFor = [this] {
        world.StepFrame();
        // Reset after the step and right before the drawing, so that the count covers this one
        // render.
        engine::gl::DrawCalls::Reset();
        RenderScene();
        return engine::gl::DrawCalls::Count();
    };
    const int one = callsFor();
    EXPECT_GE(one, 2) << "the box, and the picture brought to the window";
    for (int i = 0; i < 3; ++i) world.Add<engine::MeshRenderer>("Box " + std::to_string(i)).SetMaterial(&red);
    // The new boxes share one material and one place, yet each must add a call of its own: they
    // are neither merged nor left out.
    EXPECT_EQ(callsFor(), one + 3);
    auto& line = world.Add<engine::LineRenderer>("Line");
    line.SetPositionCount(2);
    line.SetPosition(0, {-1, 0, 0});
    line.SetPosition(1, {1, 0, 0});
    EXPECT_EQ(callsFor(), one + 4);
    engine::gl::DrawCalls::Reset();
    EXPECT_EQ(engine::gl::DrawCalls::Count(), 0);
}

// Names the runs by dialect, as in TheMainCameraSeesTheLitBoxInFrontOfTheBackground/Es300, where
// GoogleTest would otherwise number them. Such names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Dialects, GlDrawingTest, ::testing::Values(GlslDialect::Desktop330, GlslDialect::Es300), [](const auto& info) {
    return info.param == GlslDialect::Es300 ? std::string("Es300") : std::string("Desktop330");
});

}  // namespace
