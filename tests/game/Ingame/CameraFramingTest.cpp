// The level framed for every screen shape the game meets, played as a player would (the bot,
// through the pointer): the character stays inside the view with a margin at every frame, and at
// each level's start the exit door is on the screen or the edge marker points to it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "Ingame/CameraFraming.h"
#include "Ingame/ExitDoor.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/UiEdgeMarker.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

template <class T>
T* FirstOf(engine::Scene& scene) {
    for (engine::Component* component : scene.AllComponents()) {
        if (auto* typed = dynamic_cast<T*>(component); typed && typed->IsActiveAndEnabled()) return typed;
    }
    return nullptr;
}

bool InsideScreen(engine::Vec2 point, engine::Vec2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
}

struct ScreenSize {
    int width, height;
};

class CameraFramingTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(CameraFramingTest, TheCharacterStaysInViewAndTheExitIsShownOrPointedTo) {
    const ScreenSize size = GetParam();
    testing_support::TestWorld world;
    engine::Engine& engine = world.Engine();
    engine::Screen::SetSize(size.width, size.height);
    const engine::Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    auto& bot = engine.AddSystem<Autoplay::Autoplayer>();
    const engine::ContentBuild build = engine::ContentBuild::Read(testing_support::GAME_CONTENT);
    build.Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    const int levels = static_cast<int>(build.Scenes().size()) - 1;  // all but the feedback scene

    engine::HeadlessHost headless(engine);
    Autoplay::AutoplayHost host(headless, &bot, levels);
    engine::HostLoop loop(engine, host);
    const engine::Scene* startChecked = nullptr;
    int framesChecked = 0;
    for (int frame = 0; frame < 60 * 60 * 10 && !host.ReachedLevels(); ++frame) {
        const engine::Scene* before = &engine.ActiveScene();
        if (!loop.Step()) break;  // the levels asked for have ended
        engine::Scene& scene = engine.ActiveScene();
        // A scene loaded at the end of this frame has run no frame yet: nothing of it was drawn.
        if (&scene != before) continue;
        const engine::Camera* camera = engine::Camera::Main(scene);
        const engine::VirtualCamera* live = engine::CameraSystem::Of(engine).LiveCamera();
        Ingame::PlayerEventController* player = Ingame::PlayerEventController::Instance();
        // Only the framed camera is held to this: the exit's close view is a cut of its own.
        if (!camera || !live || !live->GetComponent<Ingame::CameraFraming>() || !player) continue;
        const auto projection = engine::CameraProjection::Of(*camera, screen);
        const engine::Vec3 at = player->GetTransform().Position();
        constexpr float MARGIN = 0.75f;  // world units around the character's middle
        for (const engine::Vec3 corner : {engine::Vec3{-MARGIN, -MARGIN, 0}, engine::Vec3{MARGIN, MARGIN, 0}}) {
            const auto point = projection.WorldToScreen(at + corner);
            ASSERT_TRUE(point && InsideScreen(*point, screen))
                << scene.Name() << " frame " << frame << ": the character at (" << at.x << ", " << at.y << ") is out of view";
        }
        ++framesChecked;
        if (startChecked != &scene) {
            startChecked = &scene;
            const auto* door = FirstOf<Ingame::ExitDoor>(scene);
            const auto* marker = FirstOf<Ingame::UI::UiEdgeMarker>(scene);
            if (!door) continue;
            const auto seen = projection.WorldToScreen(door->GetTransform().Position() + engine::Vec3{0, 1.2f, 0});
            const bool doorInView = seen && InsideScreen(*seen, screen);
            EXPECT_TRUE(doorInView || (marker && marker->Direction() >= 0))
                << scene.Name() << ": the exit door is off the screen and nothing points to it";
            EXPECT_TRUE(!doorInView || !marker || marker->Direction() < 0) << scene.Name() << ": a marker for a door in view";
        }
    }
    EXPECT_TRUE(host.ReachedLevels()) << host.LevelEnds().Won() << " won, " << host.LevelEnds().Lost() << " lost";
    EXPECT_GT(framesChecked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{844, 390}, ScreenSize{1280, 720}, ScreenSize{2048, 1536},
                                           ScreenSize{2532, 1170}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
