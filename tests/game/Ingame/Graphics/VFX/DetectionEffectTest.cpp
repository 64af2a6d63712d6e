// The detection mark: it follows its spot on the enemy, faces the main camera, blinks to its colour
// and back (endlessly by default) with no self-destruction, and stops quietly with the enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectRig.h"
#include "engine/core/Log.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/render/Camera.h"

using engine::ColorRGBA;
using engine::SceneObject;
using engine::Vec3;
using Ingame::Graphics::VFX::DetectionEffect;
using Ingame::Graphics::VFX::EffectType;

namespace {

class DetectionEffectTest : public ::testing::Test {
protected:
    DetectionEffectTest() {
        // Puts the head at (3, 2, 0) in the world: the enemy's (3, 0, 0) plus the local (0, 2, 0).
        enemy.GetTransform().SetPosition({3, 0, 0});
        head.GetTransform().SetLocalPosition({0, 2, 0});
    }
    // A mark played at the head, as the effects manager plays it.
    DetectionEffect& Play(SceneObject& markTemplate) {
        SceneObject& copy = world.Engine().Instantiate(markTemplate, head.GetTransform().Position(), engine::Quat::Identity());
        auto& mark = *copy.GetComponent<DetectionEffect>();
        mark.PlayEffect(&head.GetTransform());
        return mark;
    }
    static engine::Image& ImageOf(DetectionEffect& mark) { return *mark.GetComponentInChildren<engine::Image>(); }

    testing_support::TestWorld world;
    // The world owns both objects. The head is a child of the enemy, so moving or destroying the
    // enemy carries through to the head and to a mark attached there.
    SceneObject& enemy = world.CreateObject("Enemy");
    SceneObject& head = world.CreateObject("Head", &enemy.GetTransform());
};

TEST_F(DetectionEffectTest, WithTheDefaultsBlinksRedAndBackEndlesslyAndIsNeverTimedOut) {
    engine::Ref<DetectionEffect> mark = &Play(vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}));
    engine::Image& image = ImageOf(*mark.Get());
    world.StepFrame();  // the blink starts in the frame after it was made
    // A full blink takes 0.6 s, half of it towards red and half back. White and red share a red
    // channel of 1, so green is what shows the progress. The margin of 0.2 leaves room for a few
    // frames of drift over the cycles.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        world.StepSeconds(0.3f);
        EXPECT_NEAR(image.Color().g, 0.0f, 0.2f) << "red after 0.3 s";
        EXPECT_NEAR(image.Color().r, 1.0f, 1e-4f);
        world.StepSeconds(0.3f);
        EXPECT_NEAR(image.Color().g, 1.0f, 0.2f) << "back after 0.3 s more";
    }
    // Longer than the 10 s default after which a blood spray destroys itself, so a timer inherited
    // with that default would have ended the mark by now.
    world.StepSeconds(15.0f);
    ASSERT_FALSE(mark.IsMissing()) << "no self-destruction timer, whatever the base's fields say";
    ASSERT_TRUE(mark->ImageAnimationSequence().has_value());
    EXPECT_TRUE(mark->ImageAnimationSequence()->IsActive());
}

TEST_F(DetectionEffectTest, ACountedBlinkEndsAtItsRestingColour) {
    SceneObject& markTemplate = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection});
    // Authored on the template before Play copies it, so the copy already has these values when
    // its blink is built.
    testing_support::SetAuthored(*markTemplate.GetComponent<DetectionEffect>(), "amountOfBlinks", 2);
    testing_support::SetAuthored(*markTemplate.GetComponent<DetectionEffect>(), "blinkColor", ColorRGBA(0, 0, 1, 1));
    DetectionEffect& mark = Play(markTemplate);
    // Two blinks of 0.6 s end after 1.2 s; the rest covers the frame before the start. The last
    // half leads back to white, not to the blink colour.
    world.StepSeconds(1.4f);
    EXPECT_FALSE(mark.ImageAnimationSequence()->IsActive());
    EXPECT_TRUE(ImageOf(mark).Color() == ColorRGBA::White());
}

TEST_F(DetectionEffectTest, FollowsTheEnemyItSpottedFrom) {
    DetectionEffect& mark = Play(vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}));
    EXPECT_EQ(mark.GetTransform().Parent(), &head.GetTransform());
    // The copy is created at the head's world position and then becomes its child. If that
    // position were kept as a local one, the mark would land at (6, 4, 0).
    EXPECT_TRUE(mark.GetTransform().Position() == Vec3(3, 2, 0)) << "keeps its world position";
    enemy.GetTransform().SetPosition({-1, 0, 0});
    // No step in between: following comes from the parenting alone, not from an update of the
    // mark.
    EXPECT_TRUE(mark.GetTransform().Position() == Vec3(-1, 2, 0));
}

TEST_F(DetectionEffectTest, DestroyingTheEnemyStopsTheBlinkQuietly) {
    engine::Ref<DetectionEffect> mark = &Play(vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}));
    world.StepSeconds(0.2f);
    // Copied out of the mark, because the mark will be gone when the blink's state is asked for
    // again.
    const engine::Sequence blink = *mark->ImageAnimationSequence();
    ASSERT_TRUE(blink.IsActive());
    // Just the enemy is destroyed here; the head and the mark go with it as its descendants.
    engine::Destroy(enemy);
    world.StepFrame();
    EXPECT_TRUE(mark.IsMissing());
    EXPECT_FALSE(blink.IsActive());
    // Gives a blink that survived its image time to run and report a problem in the log.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(world.LogContains(engine::LogType::Exception, ""));
    EXPECT_FALSE(world.LogContains(engine::LogType::Error, ""));
}

TEST_F(DetectionEffectTest, ItsCanvasTakesTheMainCameraAndFacesIt) {
    SceneObject& cameraObject = world.CreateObject("Camera");
    // Level with the mark at (3, 2, 0) and 10 units in front of it along z, so the expected facing
    // is exactly (0, 0, -1). An unturned canvas faces (0, 0, 1), so the check can't pass by
    // default.
    cameraObject.GetTransform().SetPosition({3, 2, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Made main before the mark is played, so the camera can already be found when the effect
    // starts.
    camera.SetMain(true);
    DetectionEffect& mark = Play(vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}));
    world.StepFrame();
    auto* canvas = mark.GetComponentInChildren<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->WorldCamera(), &camera);
    const Vec3 f = canvas->GetTransform().Forward();
    EXPECT_TRUE(f == Vec3(0, 0, -1)) << f.x << ", " << f.y << ", " << f.z;
}

TEST_F(DetectionEffectTest, WithoutAMainCameraItsCanvasStaysAsItWas) {
    DetectionEffect& mark = Play(vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}));
    world.StepFrame();
    auto* canvas = mark.GetComponentInChildren<engine::Canvas>();
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    // The unturned direction, the opposite of what the test with a camera expects.
    EXPECT_TRUE(canvas->GetTransform().Forward() == Vec3(0, 0, 1));
}

// A blink time of 0 is the delicate result of the edit: progress worked out as elapsed time over
// duration would divide by zero and put NaN or infinity into the colour.
TEST_F(DetectionEffectTest, AnUnusableBlinkTimeIsEditedToZeroAndTheColourStaysFinite) {
    for (const float bad : {-0.3f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        SceneObject& markTemplate = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection});
        auto& templateMark = *markTemplate.GetComponent<DetectionEffect>();
        testing_support::SetAuthored(templateMark, "blinkingTime", bad);
        // Has to run before Play, since the copy takes whatever the template holds at that moment.
        engine::HookCaller::Edit(templateMark);
        DetectionEffect& mark = Play(markTemplate);
        // Checks after every frame, so a bad value that appears just once, such as in the frame
        // where the blink starts, is caught too.
        for (int i = 0; i < 10; ++i) {
            world.StepFrame();
            const ColorRGBA c = ImageOf(mark).Color();
            EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a));
        }
    }
}

}  // namespace
