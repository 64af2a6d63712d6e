// World-space canvases take presses where the camera sees them, at any screen size.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class WorldCanvasPressTest : public ::testing::Test {
protected:
    // Sets up a mark of 1 by 1 centred at (2, 1, 0), so it covers x from 1.5 to 2.5 and y from 0.5
    // to 1.5, seen by a camera ten units in front of it. Canvas, image and button share one
    // object.
    WorldCanvasPressTest() {
        camera = &world.Add<engine::Camera>("Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        canvas = &world.CreateObject("Mark").AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
        auto& rect = canvas->GetSceneObject().AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({1, 1});
        canvas->GetTransform().SetPosition({2, 1, 0});  // after the layout's first placing
        canvas->GetSceneObject().AddComponent<engine::Image>();
        button = &canvas->GetSceneObject().AddComponent<engine::Button>();
        _connection = button->OnClick.Subscribe(this, &WorldCanvasPressTest::Clicked);
    }
    // The screen size is shared beyond this fixture, so it is reset before another test can see
    // it.
    ~WorldCanvasPressTest() override { engine::Screen::Reset(); }

    // Projects with the current screen size, so call it after SetSize. The point must be one the
    // camera can project, as the result is dereferenced without a check.
    Vec2 OnScreen(Vec3 world) const {
        const Vec2 size{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        return *engine::CameraProjection::Of(*camera, size).WorldToScreen(world);
    }
    // Press and release at one spot make a click; the frame step comes before the caller reads the
    // count.
    void Click(Vec2 at) {
        world.Pointers().PointerDown(0, at);
        world.Pointers().PointerUp(0, at);
        world.StepFrame();
    }
    void Clicked() { ++clicks; }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    // Declared last and so destroyed first: the subscription ends while the button and its world
    // still exist.
    engine::ScopedConnection _connection;
};

TEST_F(WorldCanvasPressTest, APressWhereTheCameraShowsTheMarkHitsIt) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1080, 1920}, Case{1280, 720}, Case{300, 300}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height, world.Scene());
        // The count restarts for each size, so the two checks below mean one hit, then no further
        // one.
        clicks = 0;
        // x = 2.3 lies inside the right edge at 2.5, and 2.7 below lies outside it. The world
        // points stay the same while their pixels change with the screen.
        Click(OnScreen({2.3f, 1.2f, 0}));
        EXPECT_EQ(clicks, 1) << "inside the mark";
        Click(OnScreen({2.7f, 1.0f, 0}));
        EXPECT_EQ(clicks, 1) << "beside it";
    }
}

TEST_F(WorldCanvasPressTest, ATurnedMarkIsHitOnItsOwnPlaneAndNotFromBehindTheCamera) {
    // Turned by 60 degrees, the mark looks about half as wide, as cos 60 = 0.5. Local x = 0.6 is
    // past its edge at 0.5 but only 0.3 sideways in the world, so a test against the unturned
    // square would wrongly count it as a hit.
    canvas->GetTransform().SetRotation(engine::Quat::Euler(0, 60, 0));
    const Vec3 onPlane = canvas->GetTransform().TransformPoint({0.4f, 0.0f, 0.0f});
    Click(OnScreen(onPlane));
    EXPECT_EQ(clicks, 1);
    const Vec3 offPlane = canvas->GetTransform().TransformPoint({0.6f, 0.0f, 0.0f});
    Click(OnScreen(offPlane));
    EXPECT_EQ(clicks, 1) << "past its turned edge";

    camera->GetTransform().SetPosition({2, 1, 10});  // the mark is now behind the camera
    // The camera stands at the mark's x and y, so the line through the screen centre, extended
    // backwards, would meet the mark. That press and the two corners must all miss.
    for (const Vec2 at : {Vec2{540, 960}, Vec2{0, 0}, Vec2{1080, 1920}}) Click(at);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
