// Trigger entry: which pairs are reported, to whom, how often, and never for a collider that has
// gone.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::ContactRecorder;

namespace {

// Six units out along x, so a sphere of radius 0.5 placed here ends at x = -5.5, well short of the
// box "Fixed", whose near face is at x = -1.
constexpr Vec3 AWAY{-6.0f, 0.0f, 0.0f};
constexpr Vec3 INSIDE{0.0f, 0.0f, 0.0f};

struct TriggerCase {
    const char* name;
    // Builds the mover (returned) and the fixed collider "Fixed" at the origin.
    std::function<SceneObject&(Scene&)> build;
    // The tests turn this into a count: 1 or 0 entries after the first overlap, twice that after
    // the second.
    bool reported;
    // How the mover is carried to a place: its transform by default, Move() for a controller.
    bool moveByController = false;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

using Names = std::vector<std::string>;

// The objects of the colliders that `receiver` is touching, in the order the world gives them.
Names TouchingNames(testing_support::TestWorld& world, const SceneObject& receiver) {
    // Every collider gives one name, so two colliders of one object would name it twice. Nothing
    // is sorted here, so comparing the result with a list also checks the world's order.
    Names found;
    for (const Collider* c : PhysicsWorld::Of(world.Engine()).TouchingColliders(receiver)) {
        found.push_back(c->GetSceneObject().Name());
    }
    return found;
}

// Layers the matrix case puts apart.
constexpr int LAYER_A = 10;
constexpr int LAYER_B = 11;

// Every reported row has a trigger on at least one side and a rigid body or a controller on the
// mover. The silent rows either have no body at all or sit on layers that ignore each other. A
// builder must create an object named "Fixed", because the tests look it up by that name and
// dereference the result unchecked.
const TriggerCase TRIGGER_CASES[] = {
    {"StaticTriggerAndDynamicBody",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, true);
         SceneObject& mover = testing_support::AddBodySphere(s, "Mover", AWAY, 0.5f, false);
         // With gravity on, this dynamic body would fall between placements and the overlap would
         // no longer depend on Place() alone.
         mover.GetComponent<RigidBody>()->SetUseGravity(false);
         return mover;
     },
     true},
    {"KinematicTriggerBodyAndStaticSolid",  // a bullet entering a wall
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, false);
         return testing_support::AddBodySphere(s, "Mover", AWAY, 0.25f, true, true);
     },
     true},
    {"TwoTriggersOneWithBody",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, true);
         return testing_support::AddBodySphere(s, "Mover", AWAY, 0.25f, true, true);
     },
     true},
    {"CharacterControllerIntoTrigger",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, true);
         return testing_support::AddController(s, "Mover", AWAY).GetSceneObject();
     },
     true, true},
    {"StaticTriggerAndStaticSolid",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, false);
         return testing_support::AddSphere(s, "Mover", AWAY, 0.5f, true);
     },
     false},
    {"TwoStaticTriggers",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, true);
         return testing_support::AddSphere(s, "Mover", AWAY, 0.5f, true);
     },
     false},
    {"LayersThatIgnoreEachOther",
     [](Scene& s) -> SceneObject& {
         testing_support::AddBox(s, "Fixed", INSIDE, {2, 2, 2}, false).SetLayer(LAYER_B);
         SceneObject& mover = testing_support::AddBodySphere(s, "Mover", AWAY, 0.25f, true, true);
         mover.SetLayer(LAYER_A);
         // Apart from the layers this is the same setup as KinematicTriggerBodyAndStaticSolid,
         // which does report, so only the ignored pair of layers can account for the silence. It
         // is set before the first step, while the two are still apart.
         PhysicsWorld::Of(s.GetEngine()).IgnoreLayerCollision(LAYER_A, LAYER_B);
         return mover;
     },
     false},
};

class TriggerReports : public ::testing::TestWithParam<TriggerCase> {
protected:
    testing_support::TestWorld world;

    // Carries the mover to `target` and steps the world, so that an entry or a separation has been
    // noticed by the time it returns. Move() takes a displacement, not a place: from AWAY to
    // INSIDE it is given (6, 0, 0). A row that sets moveByController must build a mover with a
    // CharacterController, since the pointer is used unchecked.
    void Place(SceneObject& mover, Vec3 target) {
        if (GetParam().moveByController) {
            auto* controller = mover.GetComponent<CharacterController>();
            controller->Move(target - mover.GetTransform().Position());
        } else {
            mover.GetTransform().SetPosition(target);
        }
        world.StepSeconds(0.1f);
    }
};

// The recorders are added before the first step, so they hear of everything from the start. That
// first step runs with the two apart, which makes the later move a real entry.
TEST_P(TriggerReports, OncePerOverlapToBothSides) {
    SceneObject& mover = GetParam().build(world.Scene());
    SceneObject& fixed = *world.Scene().Find("Fixed");
    auto& moverLog = mover.AddComponent<ContactRecorder>();
    auto& fixedLog = fixed.AddComponent<ContactRecorder>();
    const std::size_t expected = GetParam().reported ? 1 : 0;

    world.StepSeconds(0.1f);
    Place(mover, INSIDE);
    world.StepSeconds(0.3f);  // staying inside reports nothing more
    EXPECT_EQ(moverLog.triggers.size(), expected);
    EXPECT_EQ(fixedLog.triggers.size(), expected);
    // front() on an empty vector is undefined, so the names are looked at only for rows that
    // expect an entry.
    if (GetParam().reported) {
        EXPECT_EQ(moverLog.triggers.front(), "Fixed");
        EXPECT_EQ(fixedLog.triggers.front(), "Mover");
    }

    Place(mover, AWAY);
    Place(mover, INSIDE);
    // Silent rows expect 2 * 0 = 0 here, so the same lines also check that leaving and returning
    // does not bring a report about.
    EXPECT_EQ(moverLog.triggers.size(), 2 * expected) << "a new overlap after separating is reported again";
    EXPECT_EQ(fixedLog.triggers.size(), 2 * expected);
    EXPECT_TRUE(moverLog.collisions.empty());
}

// What the step reported once is still known while it lasts, to either side, and forgotten when
// the two part: an overlap that began before anyone listened can be found.
TEST_P(TriggerReports, ALastingOverlapIsTouchingUntilItEnds) {
    // No ContactRecorder is added in this test, so the answers must come from what the world
    // itself keeps and not from anything a listener has stored.
    SceneObject& mover = GetParam().build(world.Scene());
    SceneObject& fixed = *world.Scene().Find("Fixed");
    auto names = [this](const SceneObject& receiver) { return TouchingNames(world, receiver); };

    world.StepSeconds(0.1f);
    EXPECT_EQ(names(mover), Names{});
    Place(mover, INSIDE);
    world.StepSeconds(0.3f);
    EXPECT_EQ(names(mover), GetParam().reported ? Names{"Fixed"} : Names{});
    EXPECT_EQ(names(fixed), GetParam().reported ? Names{"Mover"} : Names{});
    // Place() steps the world after moving, and that short step has to be enough for both sides to
    // forget the pair.
    Place(mover, AWAY);
    EXPECT_EQ(names(mover), Names{});
    EXPECT_EQ(names(fixed), Names{});
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerReports, ::testing::ValuesIn(TRIGGER_CASES),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

class TriggerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

// The rigid body and the collider sit on different objects: "Body" has no collider of its own, and
// "Child" has no rigid body. An entry of the child's trigger must reach the recorders on both,
// while the wall is told of the child only.
TEST_F(TriggerTest, ReachesTheColliderObjectAndItsBodyObject) {
    SceneObject& body = world.CreateObject("Body");
    body.GetTransform().SetPosition(AWAY);
    body.AddComponent<RigidBody>().SetIsKinematic(true);
    auto& bodyLog = body.AddComponent<ContactRecorder>();
    SceneObject& child = world.CreateObject("Child", &body.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto& volume = child.AddComponent<SphereCollider>();
    volume.SetIsTrigger(true);
    auto& childLog = child.AddComponent<ContactRecorder>();
    SceneObject& wall = testing_support::AddBox(world.Scene(), "Wall", INSIDE, {2, 2, 2});
    auto& wallLog = wall.AddComponent<ContactRecorder>();

    // The child's collider has to find the body on its parent; the report to "Body" below rests on
    // that link.
    EXPECT_EQ(volume.AttachedRigidBody(), body.GetComponent<RigidBody>());
    world.StepSeconds(0.1f);
    body.GetTransform().SetPosition(INSIDE);
    world.StepSeconds(0.1f);

    EXPECT_EQ(childLog.triggers, std::vector<std::string>{"Wall"});
    EXPECT_EQ(bodyLog.triggers, std::vector<std::string>{"Wall"});
    EXPECT_EQ(wallLog.triggers, std::vector<std::string>{"Child"}) << "the other collider is the child's";
}

// The same sides as the reports: what the body's child touches is touching the body's object too,
// each collider once, and a collider on the way out is no longer listed.
TEST_F(TriggerTest, TouchingCollidersReachTheBodyObjectOnceEachUntilDestroyed) {
    SceneObject& body = world.CreateObject("Body");
    body.GetTransform().SetPosition(AWAY);
    body.AddComponent<RigidBody>().SetUseGravity(false);
    body.AddComponent<SphereCollider>().SetRadius(0.5f);
    SceneObject& child = world.CreateObject("Child", &body.GetTransform());
    child.AddComponent<SphereCollider>().SetRadius(0.7f);
    child.GetComponent<SphereCollider>()->SetIsTrigger(true);
    SceneObject& zone = testing_support::AddBox(world.Scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    // Spans y from 1.4 to 2.4. With the body at y = 0.8, its own sphere reaches up to 1.3 and
    // misses this box, while the child's sphere reaches 1.5 and enters it.
    SceneObject& far = testing_support::AddBox(world.Scene(), "Far", {0.5f, 1.9f, 0}, {1, 1, 1}, true);
    // Only the child's sphere meets this one once the body is at y = 0.8: the radii add up to 0.7
    // + 0.2 = 0.9 for the child, but to 0.5 + 0.2 = 0.7 for the body's own sphere.
    SceneObject& stranger = testing_support::AddBodySphere(world.Scene(), "Stranger", {0, 0, 0}, 0.2f, true, true);
    auto names = [this](const SceneObject& receiver) { return TouchingNames(world, receiver); };

    world.StepSeconds(0.1f);
    body.GetTransform().SetPosition({0, 0.8f, 0});  // the body and its child in the zone; the child alone in "Far"
    world.StepSeconds(0.1f);
    // "Far" and "Stranger" are in the body's list only through its child. The body's two spheres
    // overlap each other as well, yet neither list names the other.
    EXPECT_EQ(names(body), (Names{"Zone", "Far", "Stranger"})) << "by instance id, the zone once for both";
    EXPECT_EQ(names(child), (Names{"Zone", "Far", "Stranger"}));
    EXPECT_EQ(names(zone), (Names{"Body", "Child", "Stranger"}));
    EXPECT_EQ(names(far), Names{"Child"});

    // No step runs between this call and the next check, so the list has to leave out a marked
    // collider by itself.
    Destroy(stranger);
    EXPECT_EQ(names(zone), (Names{"Body", "Child"})) << "marked for destruction, it has left already";
    world.StepFrame();
    EXPECT_EQ(names(body), (Names{"Zone", "Far"}));
}

TEST_F(TriggerTest, ColliderDestroyedByAnEarlierReportOfTheSameStepIsNotReported) {
    SceneObject& zone = testing_support::AddBox(world.Scene(), "Zone", INSIDE, {2, 2, 2}, true);
    SceneObject& first = testing_support::AddBodySphere(world.Scene(), "First", AWAY, 0.25f, true, true);
    SceneObject& second = testing_support::AddBodySphere(world.Scene(), "Second", -AWAY, 0.25f, true, true);
    std::vector<std::string> journal;
    // All three recorders write to one journal, which keeps the order of reports across objects.
    // An entry reads receiver first, then the other side, as in "Zone<-First".
    for (SceneObject* o : {&zone, &first, &second}) o->AddComponent<ContactRecorder>().journal = &journal;
    // Runs in the middle of reporting, while the bullets' own reports and the zone's report of
    // "Second" are still due. The single journal entry expected below means that all of those are
    // dropped.
    zone.GetComponent<ContactRecorder>()->onTrigger = [&](Collider&) {
        Destroy(first);
        Destroy(second);
    };
    world.StepSeconds(0.1f);
    // The bullets span x from -0.75 to -0.25 and from 0.25 to 0.75: both are inside the zone, and
    // they are too far apart to form a pair with each other.
    first.GetTransform().SetPosition({-0.5f, 0, 0});
    second.GetTransform().SetPosition({0.5f, 0, 0});
    world.StepSeconds(0.3f);

    // Both entered in the same step; the first report destroyed both bullets.
    EXPECT_EQ(journal, std::vector<std::string>{"Zone<-First"});
    // Only the zone's collider is left, and it has no body, so the bullets are gone from the world
    // as well as from the reports.
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).ColliderCount(), 1u);
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).BodyCount(), 0u);
}

TEST_F(TriggerTest, DisabledColliderIsReportedAgainWhenEnabledInside) {
    testing_support::AddBox(world.Scene(), "Zone", INSIDE, {2, 2, 2}, true);
    SceneObject& bullet = testing_support::AddBodySphere(world.Scene(), "Bullet", INSIDE, 0.25f, true, true);
    auto& log = bullet.AddComponent<ContactRecorder>();
    world.StepSeconds(0.1f);
    ASSERT_EQ(log.triggers.size(), 1u);

    // The bullet never moves in this test, so the second entry can come only from the collider
    // being taken out and put back. The step before it is enabled again also shows that disabling
    // reports nothing.
    bullet.GetComponent<SphereCollider>()->SetEnabled(false);
    world.StepSeconds(0.1f);
    EXPECT_EQ(log.triggers.size(), 1u) << "a disabled collider is out of the world";
    bullet.GetComponent<SphereCollider>()->SetEnabled(true);
    world.StepSeconds(0.1f);
    EXPECT_EQ(log.triggers.size(), 2u);
}

TEST_F(TriggerTest, DeactivatedReceiverGetsNothingAndDestroyedObjectLeavesTheWorld) {
    SceneObject& zone = testing_support::AddBox(world.Scene(), "Zone", INSIDE, {2, 2, 2}, true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    SceneObject& bullet = testing_support::AddBodySphere(world.Scene(), "Bullet", AWAY, 0.25f, true, true);
    auto& bulletLog = bullet.AddComponent<ContactRecorder>();
    // Only the recorder is disabled. The bullet's collider stays in the world, so the zone must
    // still hear of it.
    bulletLog.SetEnabled(false);
    world.StepSeconds(0.1f);
    bullet.GetTransform().SetPosition(INSIDE);
    world.StepSeconds(0.1f);
    EXPECT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_TRUE(bulletLog.triggers.empty()) << "a disabled component is not called";

    Destroy(bullet);
    world.StepFrame();
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).BodyCount(), 0u);
    // Has the same size and place as the destroyed bullet, so anything the world still held of the
    // old pair could show as a missing or misnamed entry.
    SceneObject& another = testing_support::AddBodySphere(world.Scene(), "Another", INSIDE, 0.25f, true, true);
    (void)another;
    world.StepSeconds(0.1f);
    EXPECT_EQ(zoneLog.triggers, (std::vector<std::string>{"Bullet", "Another"}));
}

// The floor's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5. One collision
// is expected for the whole rest, and no trigger entry while the floor is solid.
TEST_F(TriggerTest, SolidTurnedTriggerAtRunTimeLetsTheBodyThroughAndReportsIt) {
    SceneObject& floor = testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = testing_support::AddBodySphere(world.Scene(), "Ball", {0, 1, 0}, 0.5f, false);
    world.StepSeconds(1.0f);
    ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the solid floor";
    EXPECT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_TRUE(floorLog.triggers.empty());

    floor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    world.StepSeconds(1.0f);
    // At y = -2 the ball's top is at -1.5, below the floor's underside at -1, so it has passed
    // right through and not merely sunk in.
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
    EXPECT_EQ(floorLog.triggers, std::vector<std::string>{"Ball"});
}

}  // namespace
