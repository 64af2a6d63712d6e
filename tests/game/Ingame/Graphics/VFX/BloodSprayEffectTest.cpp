// The blood spray: nothing shows until it plays; every body part is flung to the left or the
// right in world axes; the spray destroys itself after its delay of scaled game time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectRig.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/internal/HookCaller.h"

using engine::SceneObject;
using engine::Vec3;
using Ingame::Graphics::VFX::BloodSprayEffect;
using Ingame::Graphics::VFX::EffectType;

namespace {

class BloodSprayEffectTest : public ::testing::Test {
protected:
    // The time scale is global and would outlive the test's world. Resetting it here also covers a
    // test that leaves early on a failed assertion.
    ~BloodSprayEffectTest() override { engine::Time::SetTimeScale(1.0f); }

    // A copy of the spray at a turned spot, as the effects manager makes it.
    BloodSprayEffect& Copy(SceneObject& sprayTemplate) {
        // The rotation matters to the impulse test: impulses given in the copy's local axes would
        // come out turned and miss the world's left and right.
        SceneObject& copy = world.Engine().Instantiate(sprayTemplate, {2, 1, 0}, engine::Quat::Euler({0, 135, 30}));
        return *copy.GetComponent<BloodSprayEffect>();
    }

    testing_support::TestWorld world;
};

TEST_F(BloodSprayEffectTest, ShowsNothingUntilItPlaysThenSprays) {
    BloodSprayEffect& spray = Copy(vfx_tests::SprayTemplate(world.Engine(), {EffectType::Destruction}));
    auto* particles = spray.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // Checked before PlayEffect, so a particle system that starts on creation would fail here.
    EXPECT_FALSE(particles->IsAlive());
    spray.PlayEffect(nullptr);
    world.StepFrame();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_GT(particles->ParticleCount(), 0);
}

TEST_F(BloodSprayEffectTest, EveryBodyPartGetsItsOwnSidewaysImpulseInWorldAxes) {
    for (const float force : {5.0f, 12.0f}) {
        SCOPED_TRACE(force);
        // A fixed seed makes the draws repeatable, so the check that both sides occur can't fail
        // by chance from run to run. Both forces start from the same seed.
        engine::Random::Seed(7);
        SceneObject& sprayTemplate = vfx_tests::SprayTemplate(world.Engine(), {EffectType::Destruction}, 8);
        // Set on the template before it is copied, so the value reaches the spray by
        // instantiation, as authored data does.
        testing_support::SetAuthored(*sprayTemplate.GetComponent<BloodSprayEffect>(), "bodyPartsForce", force);
        BloodSprayEffect& spray = Copy(sprayTemplate);
        spray.PlayEffect(nullptr);
        int left = 0;
        int right = 0;
        // Velocities are read straight after PlayEffect, before a physics step can change them.
        for (engine::RigidBody* part : spray.GetComponentsInChildren<engine::RigidBody>()) {
            // Mass 1: the velocity is the impulse.
            const Vec3 impulse = part->Velocity() * part->Mass();
            // Takes the impulse apart again. It should be (side + direction) * force, with a
            // direction of length 1 and components from 0 to 1, so x / force is 1 to 2 for a part
            // flung right and -1 to 0 for one flung left. With force 5, (8, 4, 0) gives 1.6:
            // right, with direction (0.6, 0.8, 0). (-2, 4, 0) gives -0.4: left, with the same
            // direction.
            const Vec3 side = impulse.x / force >= 1.0f ? Vec3::Right() : Vec3::Left();
            (side == Vec3::Right() ? right : left) += 1;
            const Vec3 direction = impulse / force - side;
            EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-4f);
            for (const float component : {direction.x, direction.y, direction.z}) {
                EXPECT_GE(component, -1e-5f);
                EXPECT_LE(component, 1.0f + 1e-5f);
            }
        }
        EXPECT_EQ(left + right, 8);
        EXPECT_GT(left, 0) << "each part draws its own side";
        EXPECT_GT(right, 0);
    }
}

TEST_F(BloodSprayEffectTest, DestroysItselfAfterItsDelayOfScaledTime) {
    struct DelayCase {
        const char* name;
        float timeScale;
        bool destroyedAfterSomeTime;
        float delay;
        float realSeconds;  // until it is gone; 0: never
    };
    const DelayCase cases[] = {
        {"default delay", 1.0f, true, 10.0f, 10.0f},
        {"in slow motion", 0.5f, true, 10.0f, 20.0f},
        {"a shorter delay", 1.0f, true, 2.0f, 2.0f},
        {"no self-destruction", 1.0f, false, 10.0f, 0.0f},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own per case keeps sprays of earlier cases out of this one.
        testing_support::TestWorld fresh;
        engine::Time::SetTimeScale(c.timeScale);
        SceneObject& sprayTemplate = vfx_tests::SprayTemplate(fresh.Engine(), {EffectType::Destruction});
        auto& templateSpray = *sprayTemplate.GetComponent<BloodSprayEffect>();
        testing_support::SetAuthored(templateSpray, "isEffectDestroyedAfterSomeTime", c.destroyedAfterSomeTime);
        testing_support::SetAuthored(templateSpray, "timeAfterEffectWillBeDestroyed", c.delay);
        // A Ref rather than a plain reference, because the object is expected to be destroyed and
        // the Ref can still be asked about it.
        engine::Ref<SceneObject> copy = &fresh.Engine().Instantiate(sprayTemplate);
        copy->GetComponent<BloodSprayEffect>()->PlayEffect(nullptr);
        // The case without self-destruction is watched for 30 s, three times the delay it carries
        // but must ignore.
        const float until = c.realSeconds > 0.0f ? c.realSeconds : 30.0f;
        // Brackets the end by 0.1 s on either side. In slow motion a delay of 10 s at scale 0.5
        // lasts 20 real seconds, so the copy must exist at 19.9 s and be gone at 20.1 s.
        fresh.StepSeconds(until - 0.1f);
        EXPECT_FALSE(copy.IsMissing()) << "too early";
        fresh.StepSeconds(0.2f);
        EXPECT_EQ(copy.IsMissing(), c.realSeconds > 0.0f);
        // Back to normal before the next case builds its world and template.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BloodSprayEffectTest, EditingTurnsUnusableValuesIntoZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is listed apart from the negatives because every ordered comparison with it is false: a
    // bare `value < 0` test would let it through.
    for (const float bad : {-3.0f, nan, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        testing_support::TestWorld fresh;
        SceneObject& sprayTemplate = vfx_tests::SprayTemplate(fresh.Engine(), {EffectType::Destruction}, 1);
        auto& templateSpray = *sprayTemplate.GetComponent<BloodSprayEffect>();
        testing_support::SetAuthored(templateSpray, "bodyPartsForce", bad);
        testing_support::SetAuthored(templateSpray, "timeAfterEffectWillBeDestroyed", bad);
        // Runs the edit hook after the bad values are written and before the copy is made, so the
        // copy takes over the corrected ones.
        engine::HookCaller::Edit(templateSpray);
        engine::Ref<SceneObject> copy = &fresh.Engine().Instantiate(sprayTemplate);
        copy->GetComponent<BloodSprayEffect>()->PlayEffect(nullptr);
        // With a force of 0 the whole impulse vanishes, whichever side and direction were drawn.
        const Vec3 v = copy->GetComponentInChildren<engine::RigidBody>()->Velocity();
        EXPECT_TRUE(v == Vec3::Zero());
        fresh.StepFrames(3);
        EXPECT_TRUE(copy.IsMissing()) << "a delay of 0 ends it at once";
    }
}

}  // namespace
