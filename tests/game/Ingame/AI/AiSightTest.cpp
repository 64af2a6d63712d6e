// Sight: actors entering a detection area are reported by volume overlap alone, hostile sides
// only, never the enemy itself; areas after a gap in the list stay unconnected; the sight's end
// removes its areas; and the editor side (guides, on-edit, the add-area operation).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "EnemyRig.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/Bullet.h"
#include "game/Ingame/BulletRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Guides.h"

using namespace engine;
using namespace ai_tests;
using Ingame::ActorSide;

namespace {

class Sight : public ::testing::Test {
protected:
    void Build(std::vector<ActorSide> hostile, EnemyOptions options = {}) {
        data = MakeAiData([&](Ingame::AI::AiData& d) { SetAuthored(d, "hostileSides", Sides(hostile)); });
        // Without offsets the enemy gets a single area centred on itself; with the rig's default
        // radius of 3, an actor at x = 2 is inside and one at x = 20 is outside.
        if (options.areaOffsets.empty()) options.areaOffsets = {{0, 0, 0}};
        rig = std::make_unique<EnemyRig>(world, *data, options);
        // Areas are connected to the sight when the enemy starts, so an actor placed before this
        // step would not test a normal sighting.
        world.StepFrame();
    }
    // Moves the actor's body and lets the physics see it.
    void Place(ingame_tests::TestActor& actor, Vec3 position) {
        actor.GetTransform().SetPosition(position);
        world.StepFrames(2);
    }

    testing_support::TestWorld world;
    std::unique_ptr<Ingame::AI::AiData> data;
    std::unique_ptr<EnemyRig> rig;
};

TEST_F(Sight, EachEntryOfAHostileActorIsASightingAndStayingIsNot) {
    Build({ActorSide::Player});
    auto& player = AddActor(world, "Player", ActorSide::Player);
    Place(player, {2, 0, 0});
    ASSERT_EQ(rig->combat->attacked.size(), 1u);
    EXPECT_EQ(rig->combat->attacked[0].Get(), &player);
    world.StepSeconds(0.5f);
    // Half a second is 30 frames inside the area. The effects played are counted here because a
    // repeated report to an enemy already fighting need not show up as another attack.
    EXPECT_EQ(rig->played.size(), 1u) << "staying inside is not reported again";

    // Back to rest, so that a second report would show as a second attack.
    rig->controller->EnterRest();
    Place(player, {20, 0, 0});
    // At (1, 1, 0) the actor is about 1.4 from the centre, well inside the radius of 3, and at a
    // different spot from its first entry.
    Place(player, {1, 1, 0});
    EXPECT_EQ(rig->combat->attacked.size(), 2u) << "entering again is reported again";
}

TEST_F(Sight, AWallBetweenTheAreasCentreAndTheActorHidesNothing) {
    Build({ActorSide::Player});
    // The wall fills x from 1.4 to 1.6 and is 10 high and deep, so it cuts the straight line from
    // the centre to the player at x = 2.5.
    testing_support::AddBox(world.Scene(), "Wall", {1.5f, 0, 0}, {0.2f, 10, 10});
    auto& player = AddActor(world, "Player", ActorSide::Player);
    Place(player, {2.5f, 0, 0});
    EXPECT_EQ(rig->combat->attacked.size(), 1u);
}

// Sight ignores walls; shooting, for an enemy that respects barriers, does not.
TEST_F(Sight, ABarrierRespectingEnemySpotsThroughAWallButHoldsFireUntilTheTargetIsInTheOpen) {
    // Build is not used because this test needs its own tuning, a wider area and a combat
    // controller that really fires.
    data = MakeAiData([&](Ingame::AI::AiData& d) {
        SetAuthored(d, "hostileSides", Sides({ActorSide::Player}));
        SetAuthored(d, "ignoreBarriers", false);
        SetAuthored(d, "pauseBetweenShots", 0.5f);
        SetAuthored(d, "bulletTemplate", RefTo(ingame_tests::MakeBulletTemplate(world.Engine())));
    });
    EnemyOptions options;
    options.areaOffsets = {{0, 0, 0}};
    options.areaRadius = 6.0f;
    // The recording combat component is left out and the real one takes its place; `attacked`
    // therefore says nothing in this test, and bullets are counted instead.
    options.withCombat = false;
    options.extend = [](SceneObject& enemy) { enemy.AddComponent<Ingame::AI::AiCombatController>(); };
    rig = std::make_unique<EnemyRig>(world, *data, options);
    world.StepFrame();
    testing_support::AddBox(world.Scene(), "Wall", {2, 0, 0}, {0.2f, 4, 4});
    auto& player = AddActor(world, "Player", ActorSide::Player);
    // Counts every bullet component in the scene, whether flying or not. The template must not be
    // among them, or the count of 0 below could not hold.
    auto shots = [&] {
        int count = 0;
        for (Component* c : world.Scene().AllComponents()) count += dynamic_cast<Ingame::Bullet*>(c) ? 1 : 0;
        return count;
    };

    Place(player, {4, 0, 0});
    auto* combat = rig->enemy->GetComponent<Ingame::AI::AiCombatController>();
    ASSERT_TRUE(combat->IsInCombat()) << "spotted through the wall";
    // Four pauses of 0.5 s go by, so an enemy that ignored the wall would have fired several
    // times.
    world.StepSeconds(2.0f);
    EXPECT_EQ(shots(), 0) << "the wall is hit first: no shot";

    // The line from the origin to (3, 3.5) is already at y = 2.2 where it meets the wall's near
    // face at x = 1.9, so it clears the top. The distance is about 4.6, inside the radius of 6, so
    // the target is not lost on the way.
    player.GetTransform().SetPosition({3, 3.5f, 0});  // above the wall's top (y = 2), still in the area
    world.StepFrames(2);
    // Two frames are far less than the 0.5 s pause: a pause that began again on clearing the wall
    // would give 0 here, and a second shot cannot follow yet.
    EXPECT_EQ(shots(), 1) << "in the open: the next shot follows at once";
}

struct SideCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<ActorSide> hostile;
    ActorSide entering;
    bool spotted;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the struct's
// raw bytes.
void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }

// The first two rows share a hostile list and differ only in the side that enters, so the side
// alone decides the outcome.
const SideCase SIDE_CASES[] = {
    {"PlayerIsHostile", {ActorSide::Player}, ActorSide::Player, true},
    {"NeutralNotListed", {ActorSide::Player}, ActorSide::Neutral, false},
    {"AlieNotListed", {ActorSide::Player, ActorSide::Neutral}, ActorSide::Alie, false},
    {"AnotherEnemyWhenEnemiesAreHostile", {ActorSide::Enemy}, ActorSide::Enemy, true},
    {"NothingIsHostile", {}, ActorSide::Player, false},
};

class SightSides : public Sight, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SightSides, OnlyListedSidesAreSighted) {
    Build(GetParam().hostile);
    auto& actor = AddActor(world, "Actor", GetParam().entering);
    Place(actor, {1, 0, 0});
    EXPECT_EQ(rig->combat->attacked.size(), GetParam().spotted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SightSides, ::testing::ValuesIn(SIDE_CASES), [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sight, AnEnemyNeverSpotsItselfButSpotsAnotherWalkingIn) {
    Build({ActorSide::Enemy});
    EXPECT_TRUE(rig->combat->attacked.empty()) << "its own body overlaps its area from the start";
    // The overlap may not come through as an entry at all, so the sight is also handed its own
    // actor directly to prove that it turns it down.
    rig->sight->Detect(*rig->stats);
    EXPECT_TRUE(rig->combat->attacked.empty());

    auto other = MakeAiData();
    EnemyOptions options;
    options.name = "Other";
    options.position = {20, 0, 0};
    // The walker has to cover about 17 units, from x = 20 to the edge of the area at x = 3, within
    // the two seconds stepped below; a slower default speed would need a longer wait.
    options.patrolPoints = {{1, 0, 0}};
    EnemyRig walker(world, *other, options);
    world.StepSeconds(2.0f);
    ASSERT_EQ(rig->combat->attacked.size(), 1u);
    EXPECT_EQ(rig->combat->attacked[0].Get(), walker.stats);
}

TEST_F(Sight, AreasAfterAGapInTheListStayUnconnected) {
    EnemyOptions options;
    options.areaOffsets = {{-10, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    options.areaRadius = 1.0f;
    // The enemy stays inactive until the list has been replaced, because the areas are connected
    // at start and a later change would come too late.
    options.activate = false;
    data = MakeAiData([](Ingame::AI::AiData& d) { SetAuthored(d, "hostileSides", Sides({ActorSide::Player})); });
    rig = std::make_unique<EnemyRig>(world, *data, options);
    // The middle entry is null and the last is a working area, which tells stopping at the gap
    // apart from skipping over it.
    engine::FieldList withGap{RefTo(*rig->areas[0]), FieldValue(static_cast<Object*>(nullptr)), RefTo(*rig->areas[2])};
    SetAuthored(*rig->sight, "detectionAreas", FieldValue(std::move(withGap)));
    rig->Activate();
    world.StepFrame();
    EXPECT_EQ(rig->areas[0]->OriginSight(), rig->sight);
    EXPECT_EQ(rig->areas[2]->OriginSight(), nullptr);

    auto& player = AddActor(world, "Player", ActorSide::Player);
    Place(player, {20, 0, 0});
    EXPECT_TRUE(rig->combat->attacked.empty()) << "an area without a sight ignores every entry";
    // The jump from x = 20 to x = -10 is a teleport, so the player enters no area in between. The
    // area before the gap still works.
    Place(player, {-10, 0, 0});
    EXPECT_EQ(rig->combat->attacked.size(), 1u);
}

TEST_F(Sight, TheSightsEndRemovesItsAreasButNotTheirObjects) {
    EnemyOptions options;
    options.areaOffsets = {{0, 0, 0}, {5, 0, 0}};
    Build({ActorSide::Player}, options);
    // Handles are taken while the area exists, since the rig's raw pointer must not be followed
    // once the component is gone.
    const ObjectHandle areaObject = rig->areas[1]->GetSceneObject().Handle();
    const ObjectHandle area = rig->areas[1]->Handle();
    Destroy(*rig->sight);
    world.StepFrame();
    EXPECT_FALSE(ObjectRegistry::IsAlive(area));
    EXPECT_TRUE(ObjectRegistry::IsAlive(areaObject));
}

class SightEditor : public Sight {
protected:
    void SetUp() override {
        EnemyOptions options;
        options.areaOffsets = {{2, 0, 0}, {0, 3, 0}};
        Build({ActorSide::Player}, options);
    }
};

TEST_F(SightEditor, GuidesLineAndSphereForEachAreaAndTheAreasOutline) {
    Guides guides;
    HookCaller::DrawGuides(*rig->sight, guides);
    const auto& shapes = guides.Shapes();
    // Two shapes for each of the two areas, the line first: index 3 is the second area's sphere.
    ASSERT_EQ(shapes.size(), 4u);
    for (const GuideShape& shape : shapes) EXPECT_EQ(shape.color, ColorRGBA::Red());
    EXPECT_EQ(shapes[0].kind, GuideKind::Line);
    EXPECT_EQ(shapes[0].from, Vec3(0, 0, 0));
    EXPECT_EQ(shapes[0].to, Vec3(2, 0, 0));
    EXPECT_EQ(shapes[1].kind, GuideKind::Sphere);
    EXPECT_FLOAT_EQ(shapes[1].radius, Ingame::AI::AiSight::GIZMOS_SPHERE_RADIUS);
    EXPECT_EQ(shapes[3].from, Vec3(0, 3, 0));

    guides.Clear();
    HookCaller::DrawGuides(*rig->areas[0], guides);
    ASSERT_EQ(guides.Shapes().size(), 1u);
    EXPECT_EQ(guides.Shapes()[0].kind, GuideKind::WireSphere);
    EXPECT_FLOAT_EQ(guides.Shapes()[0].radius, 3.0f);
    EXPECT_EQ(guides.Shapes()[0].color, ColorRGBA::Red());
}

TEST_F(SightEditor, OnEditFillsInTheParentDropsMissingAreasAndConnectsTheRest) {
    SceneObject& loose = world.CreateObject("Loose");
    loose.AddComponent<SphereCollider>();
    auto& unconnected = loose.AddComponent<Ingame::AI::AiDetectionArea>();
    // The null stands first on purpose: connecting must happen after the missing entries are
    // dropped, or the loose area behind it would stay unconnected as it does at start.
    engine::FieldList list{FieldValue(static_cast<Object*>(nullptr)), RefTo(unconnected), RefTo(*rig->areas[1])};
    SetAuthored(*rig->sight, "detectionAreas", FieldValue(std::move(list)));
    HookCaller::Edit(*rig->sight);
    ASSERT_EQ(rig->sight->DetectionAreas().size(), 2u);
    EXPECT_EQ(unconnected.OriginSight(), rig->sight);
    Ingame::AI::AiDetectionArea& added = rig->sight->AddNewDetectionArea();
    EXPECT_EQ(added.GetTransform().Parent(), &rig->enemy->GetTransform()) << "the parent it was given on edit";
}

TEST_F(SightEditor, AddNewDetectionAreaMakesABoxTriggerAtTheEnemyUnderTheParent) {
    SceneObject& parent = world.CreateObject("Areas");
    SetAuthored(*rig->sight, "detectionAreasParent", RefTo(parent.GetTransform()));
    // Moved off the origin, so that a new area left at its default position would fail the check
    // below.
    rig->enemy->GetTransform().SetPosition({4, 1, 0});
    Ingame::AI::AiDetectionArea& added = rig->sight->AddNewDetectionArea();
    EXPECT_EQ(added.GetSceneObject().Name(), "DetectionArea");
    EXPECT_EQ(added.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(added.GetTransform().Position(), Vec3(4, 1, 0));
    const auto* box = added.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    ASSERT_EQ(rig->sight->DetectionAreas().size(), 3u);
    EXPECT_EQ(rig->sight->DetectionAreas()[2].Get(), &added);
}

}  // namespace
