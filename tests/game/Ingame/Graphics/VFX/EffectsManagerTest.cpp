// The effects manager: plays, in list order, the entities whose template lists the occasion, as
// fresh copies at their spots told to play at once; skips what is missing; draws its spots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectRig.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/render/Guides.h"

using engine::FieldList;
using engine::SceneObject;
using engine::Vec3;
using Ingame::Graphics::VFX::BloodSprayEffect;
using Ingame::Graphics::VFX::DetectionEffect;
using Ingame::Graphics::VFX::Effect;
using Ingame::Graphics::VFX::EffectsManager;
using Ingame::Graphics::VFX::EffectType;
using vfx_tests::Entity;

namespace {

// Body and Head hang under the enemy, so the spots the tests compare are world poses that include
// the enemy's position and turn. The turn is about y and the spots are offset along y only, so it
// leaves their positions alone: Body stands at (5, 1, 0) and Head at (5, 2, 0), both facing the
// enemy's way.
class EffectsManagerTest : public ::testing::Test {
protected:
    // The enemy is moved and turned away from the defaults so that a copy left at the origin, or
    // left unturned, cannot pass for one placed at its spot.
    EffectsManagerTest() {
        enemy.GetTransform().SetPosition({5, 0, 0});
        enemy.GetTransform().SetEulerAngles({0, 90, 0});
        body.GetTransform().SetLocalPosition({0, 1, 0});
        head.GetTransform().SetLocalPosition({0, 2, 0});
    }
    // The names of the effects now in the scene, in the order they were made.
    std::vector<std::string> Played() const {
        // A copy is recognised by its object's name, which the expectations take to be the name of
        // its template. EffectsIn leaves out effects already marked for destruction, so a
        // destroyed copy drops out of this list at once.
        std::vector<std::string> names;
        for (Effect* effect : vfx_tests::EffectsIn<Effect>(world.Scene())) names.push_back(effect->GetSceneObject().Name());
        return names;
    }

    // Mutable so that the const Played() can reach the scene through it. It has to stay the first
    // member: the references below are initialised from it in declaration order.
    mutable testing_support::TestWorld world;
    SceneObject& enemy = world.CreateObject("Enemy");
    SceneObject& body = world.CreateObject("Body", &enemy.GetTransform());
    SceneObject& head = world.CreateObject("Head", &enemy.GetTransform());
    EffectsManager& manager = enemy.AddComponent<EffectsManager>();
};

// "Both" answers to either occasion and stands first in the list, so each case expects it ahead of
// the single-occasion template. It is authored without body parts, which this test does not need.
TEST_F(EffectsManagerTest, PlaysTheEntitiesWhoseTemplateListsTheOccasionInListOrder) {
    SceneObject& spray = vfx_tests::SprayTemplate(world.Engine(), {EffectType::Destruction});
    SceneObject& mark = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection});
    SceneObject& both = vfx_tests::SprayTemplate(world.Engine(), {EffectType::Detection, EffectType::Destruction}, 0, "Both");
    testing_support::SetAuthored(
        manager, "effectEntities",
        FieldList{Entity(&both, &head.GetTransform()), Entity(&spray, &body.GetTransform()), Entity(&mark, &head.GetTransform())});
    struct OccasionCase {
        EffectType occasion;
        std::vector<std::string> played;
    };
    const OccasionCase cases[] = {
        {EffectType::Detection, {"Both", "Mark"}},
        {EffectType::Destruction, {"Both", "Spray"}},
    };
    for (const OccasionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.occasion));
        // Clears the previous case's copies so that Played() reports this case alone; on the first
        // pass there are none. EffectsIn returns its own vector, so destroying objects does not
        // disturb the loop, and the frame after it lets the destruction be carried out.
        for (Effect* effect : vfx_tests::EffectsIn<Effect>(world.Scene())) engine::Destroy(effect->GetSceneObject());
        world.StepFrame();
        manager.PlayAllEffects(c.occasion);
        EXPECT_EQ(Played(), c.played);
    }
}

// No frame is stepped between the call and the checks, so the copying, the placing and the start
// of the particles all have to happen inside PlayAllEffects.
TEST_F(EffectsManagerTest, ACopyAppearsAtItsSpotAndPlaysBeforeItsFirstFrame) {
    SceneObject& spray = vfx_tests::SprayTemplate(world.Engine(), {EffectType::Destruction});
    testing_support::SetAuthored(manager, "effectEntities", FieldList{Entity(&spray, &body.GetTransform())});
    manager.PlayAllEffects(EffectType::Destruction);
    const auto sprays = vfx_tests::EffectsIn<BloodSprayEffect>(world.Scene());
    // Stops the test here if nothing was made, because the next line indexes the first element.
    ASSERT_EQ(sprays.size(), 1u);
    const engine::Transform& placed = sprays[0]->GetTransform();
    EXPECT_EQ(placed.Parent(), nullptr) << "unparented";
    EXPECT_TRUE(placed.Position() == body.GetTransform().Position());
    EXPECT_TRUE(placed.Rotation() == body.GetTransform().Rotation());
    auto* particles = sprays[0]->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsPlaying()) << "told to play inside the call";
}

// Each of the four entries lacks something different: no template, a template without an effect
// component, a template destroyed after it was listed, and no spot. Only the last still has an
// effect to play, and it comes at the end, so an early exit at one of the others would show up as
// an empty result.
TEST_F(EffectsManagerTest, MissingEntitiesAndTemplatesAreSkippedAndTheOthersStillPlay) {
    SceneObject& mark = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection});
    SceneObject& plain = world.Engine().Templates().CreateObject("No effect");
    SceneObject& gone = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection}, "Gone");
    testing_support::SetAuthored(manager, "effectEntities",
                                 FieldList{Entity(nullptr, &head.GetTransform()), Entity(&plain, &head.GetTransform()),
                                           Entity(&gone, &head.GetTransform()), Entity(&mark, nullptr)});
    // Destroyed only after the list is authored, so the entry holds a reference to something that
    // has since gone, unlike the first entry, which was null from the start.
    engine::Destroy(gone);
    world.StepFrame();
    manager.PlayAllEffects(EffectType::Detection);
    EXPECT_EQ(Played(), std::vector<std::string>{"Mark"});
    // Without a spot the mark stays where its template puts it.
    const auto marks = vfx_tests::EffectsIn<DetectionEffect>(world.Scene());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(marks[0]->GetTransform().Position() == mark.GetTransform().Position());
}

// The list is never authored here, so this covers the field's default state for both occasions.
TEST_F(EffectsManagerTest, AnEmptyListPlaysNothing) {
    manager.PlayAllEffects(EffectType::Destruction);
    manager.PlayAllEffects(EffectType::Detection);
    EXPECT_TRUE(Played().empty());
}

// Only the spot decides whether an entry is drawn. Of the three entries the second has no spot and
// adds nothing, while the third has no template and is drawn all the same: two spots with two
// shapes each make four.
TEST_F(EffectsManagerTest, DrawsAYellowCubeAndALineForEverySpot) {
    SceneObject& mark = vfx_tests::MarkTemplate(world.Engine(), {EffectType::Detection});
    testing_support::SetAuthored(
        manager, "effectEntities",
        FieldList{Entity(&mark, &head.GetTransform()), Entity(&mark, nullptr), Entity(nullptr, &body.GetTransform())});
    engine::Guides guides;
    engine::HookCaller::DrawGuides(manager, guides);
    ASSERT_EQ(guides.Shapes().size(), 4u);
    for (const engine::GuideShape& shape : guides.Shapes()) EXPECT_TRUE(shape.color == engine::ColorRGBA(1, 1, 0, 1));
    const Vec3 spots[] = {head.GetTransform().Position(), body.GetTransform().Position()};
    for (int i = 0; i < 2; ++i) {
        // Shapes come in pairs in list order, the cube first and then its line: spot 0 owns shapes
        // 0 and 1, spot 1 owns shapes 2 and 3.
        const engine::GuideShape& cube = guides.Shapes()[static_cast<std::size_t>(2 * i)];
        const engine::GuideShape& line = guides.Shapes()[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(cube.kind, engine::GuideKind::WireBox);
        EXPECT_TRUE(cube.from == spots[i]);
        EXPECT_TRUE(cube.size == Vec3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(line.kind, engine::GuideKind::Line);
        EXPECT_TRUE(line.from == enemy.GetTransform().Position());
        EXPECT_TRUE(line.to == spots[i]);
    }
}

// Checks that the reader resolves both kinds of reference inside a nested list entry: the template
// by its name and the spot by its path from the top of the scene.
TEST_F(EffectsManagerTest, AnEnemyFileListsItsEffectsByTemplateNameAndSpotPath) {
    const char* const level = R"({
      "templates": [
        { "name": "Mark", "components": [ { "type": "Ingame.Graphics.VFX.DetectionEffect", "effectTypes": ["Detection"] } ] }
      ],
      "objects": [
        { "name": "Enemy", "children": [ { "name": "Head", "position": [0, 2, 0] } ],
          "components": [ { "type": "Ingame.Graphics.VFX.EffectsManager",
                            "effectEntities": [ { "effectTemplate": "Mark", "effectTransform": "Enemy/Head" } ] } ] }
      ]
    })";
    auto scene = std::make_unique<engine::Scene>("Level");
    engine::SceneFileReader::ReadText(level, "level.json", *scene, world.Engine());
    // The level takes the place of the fixture's scene, so from here on the test uses only objects
    // it looks up in the new scene, not the fixture's enemy, head or manager.
    world.Engine().ReplaceScene(std::move(scene));
    auto* loaded = world.Scene().Find("Enemy")->GetComponent<EffectsManager>();
    ASSERT_NE(loaded, nullptr);
    loaded->PlayAllEffects(EffectType::Detection);
    const auto marks = vfx_tests::EffectsIn<DetectionEffect>(world.Scene());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetTransform().Parent(), &world.Scene().Find("Enemy/Head")->GetTransform());
}

}  // namespace
