/*
 * Checks that the manager shows a camera by priority alone: the chosen one gets 10 and the other
 * present ones 0. Each case builds a fresh world and a CameraLevel, calls the manager and reads
 * the priorities back. A frame is stepped where the result depends on it: before the main camera's
 * position is compared, and after cameras are destroyed. The last test looks at the guide shapes
 * the manager draws instead of at priorities.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Ingame/CameraManager.h"
#include "engine/core/Engine.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/Guides.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::VirtualCamera;
using Ingame::CameraManager;
using testing_support::TestWorld;

// A manager over an overview camera and three transition cameras, all starting at priority 5.
struct CameraLevel {
    // The cameras come first because the manager's authored fields hold references to them. The
    // fields are set by name, so the strings must match the manager's field names.
    explicit CameraLevel(TestWorld& world) : world(world) {
        overview = &MakeCamera("Overview", {0, 10, -30});
        // The x position equals the index, so the main camera's position tells which transition
        // camera it follows.
        for (int i = 0; i < 3; ++i) transitions.push_back(&MakeCamera("Transition", {static_cast<float>(i), 0, -10}));
        manager = &world.Add<CameraManager>("Cameras");
        engine::FieldList list;
        for (VirtualCamera* c : transitions) list.push_back(testing_support::RefTo(c));
        testing_support::SetAuthored(*manager, "levelOverviewCamera", testing_support::RefTo(overview));
        testing_support::SetAuthored(*manager, "levelTransitionCameras", std::move(list));
    }
    VirtualCamera& MakeCamera(const char* name, engine::Vec3 at) {
        auto& camera = world.Add<VirtualCamera>(name);
        // 5 is neither 0 nor 10, so a camera the manager left alone can be told from one it reset
        // or chose.
        camera.SetPriority(5);
        camera.GetTransform().SetPosition(at);
        return camera;
    }
    // Reads through every pointer, so it needs all four cameras alive; the test that destroys some
    // reads the survivors one by one.
    std::vector<int> Priorities() const {
        std::vector<int> out{overview->Priority()};
        for (VirtualCamera* c : transitions) out.push_back(c->Priority());
        return out;
    }

    TestWorld& world;
    VirtualCamera* overview = nullptr;
    std::vector<VirtualCamera*> transitions;
    CameraManager* manager = nullptr;
};

TEST(CameraManagerTest, AnIndexChoosesItsCameraAndAnIndexOutsideTheListChangesNothing) {
    struct Case {
        int index;
        std::vector<int> expected;  // overview, then transitions 0..2
    };
    // With three transitions, 3 is the first index past the end. A rejected index must not even
    // reset the others, hence four untouched fives.
    const Case cases[] = {
        {0, {0, 10, 0, 0}},
        {2, {0, 0, 0, 10}},
        {3, {5, 5, 5, 5}},
        {-1, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        CameraLevel level(world);
        level.manager->TransitToCameraWithIndex(c.index);
        EXPECT_EQ(level.Priorities(), c.expected) << "index " << c.index;
    }
}

TEST(CameraManagerTest, TheOverviewTakesOverAndTheMainCameraFollowsTheChoice) {
    TestWorld world;
    auto& main = world.Add<engine::Camera>("Main Camera");
    CameraLevel level(world);
    level.manager->TransitToCameraWithIndex(1);
    world.StepFrame();
    EXPECT_EQ(main.GetTransform().Position(), engine::Vec3(1, 0, -10));

    level.manager->TransitToLevelOverview();
    EXPECT_EQ(level.Priorities(), (std::vector<int>{10, 0, 0, 0}));
    world.StepFrame();
    EXPECT_EQ(main.GetTransform().Position(), engine::Vec3(0, 10, -30));
}

TEST(CameraManagerTest, ACameraThatIsGoneIsSkippedByTheResetAndTheChoice) {
    TestWorld world;
    CameraLevel level(world);
    level.manager->TransitToCameraWithIndex(0);
    engine::Destroy(level.transitions[1]->GetSceneObject());
    engine::Destroy(level.overview->GetSceneObject());
    world.StepFrame();

    level.manager->TransitToCameraWithIndex(1);  // gone: the shown camera stays
    EXPECT_EQ(level.transitions[0]->Priority(), 10);
    // A gone camera keeps its place in the list, so index 2 still means the third one.
    level.manager->TransitToCameraWithIndex(2);
    EXPECT_EQ(level.transitions[0]->Priority(), 0);
    EXPECT_EQ(level.transitions[2]->Priority(), 10);
    level.manager->TransitToLevelOverview();  // no overview left: every present camera at 0
    EXPECT_EQ(level.transitions[2]->Priority(), 0);
}

TEST(CameraManagerTest, GuidesMarkEveryPresentCamera) {
    TestWorld world;
    CameraLevel level(world);
    engine::Destroy(level.transitions[0]->GetSceneObject());
    world.StepFrame();
    engine::Guides guides;
    engine::HookCaller::DrawGuides(*level.manager, guides);
    // One overview and three transitions, less the destroyed one, leave three spheres.
    ASSERT_EQ(guides.Shapes().size(), 3u);
    for (const engine::GuideShape& shape : guides.Shapes()) {
        EXPECT_EQ(shape.kind, engine::GuideKind::Sphere);
        EXPECT_FLOAT_EQ(shape.radius, CameraManager::GIZMOS_SPHERE_RADIUS);
        EXPECT_EQ(shape.color, engine::ColorRGBA(0.24f, 0.0f, 0.55f, 1.0f));
    }
}

}  // namespace
