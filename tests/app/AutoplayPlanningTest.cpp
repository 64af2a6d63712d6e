// The bot's planning on small levels made in code: how far a dash carries, which straight flights
// the walls allow, the way to the door as hops, the threat of a bullet, and the move it picks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "Autoplay/DashModel.h"
#include "Autoplay/LevelMap.h"
#include "Autoplay/Planner.h"
#include "engine/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

// The game's tuning of the player: a dash of 30 on a body of 1 goes at most 4.5 in its 0.15 s.
Autoplay::PlayerView Player(Vec3 position, int charges = 3) {
    Autoplay::PlayerView p;
    p.present = true;
    p.position = position;
    p.radius = 0.5f;
    p.charges = charges;
    p.maxCharges = 3;
    p.maxDashDistance = 6.0f;
    p.dashForce = 30.0f;
    return p;
}

// An enclosed room 20 wide and 10 high, with a wall in the middle and a door at the right.
class Room {
public:
    explicit Room(float middleWallHeight) {
        Box({0, -0.5f, 0}, {20, 1, 4});   // floor, top at 0
        Box({0, 10.5f, 0}, {20, 1, 4});   // ceiling
        Box({-10.5f, 5, 0}, {1, 12, 4});  // left wall
        Box({10.5f, 5, 0}, {1, 12, 4});   // right wall
        if (middleWallHeight > 0.0f) Box({0, middleWallHeight * 0.5f, 0}, {1, middleWallHeight, 4});
        door = {{8.5f, 1.5f, 0}, {1, 1.5f, 1.5f}};
        for (engine::BoxCollider* wall : _walls) colliders.emplace_back(wall);
        map.grid.Build(colliders, [](const engine::Collider&) { return true; }, 0.0f, 0.55f);
    }
    void PlanHops(int charges) { map.hops.Build(map.grid, {door}, {}, 4.5f * 0.95f, charges, 0.5f); }

    Autoplay::DoorView door;
    std::vector<engine::Ref<engine::Collider>> colliders;
    Autoplay::LevelMap map;

private:
    void Box(Vec3 position, Vec3 size) {
        engine::SceneObject& object = _world.CreateObject("Wall");
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        _walls.push_back(&box);
    }
    testing_support::TestWorld _world;
    std::vector<engine::BoxCollider*> _walls;
};

TEST(DashModelTest, ShortAimsFallShortAndTheAimForADistanceCarriesThatFar) {
    const Autoplay::DashModel dash(Player({}));
    EXPECT_FLOAT_EQ(dash.Reach(), 4.5f) << "full force for 0.15 s";
    // Up to 0.3 of the maximum distance the impulse shrinks with the aim: 1.8 aimed goes 1.35.
    EXPECT_FLOAT_EQ(dash.Travel(1.8f), 1.35f);
    EXPECT_FLOAT_EQ(dash.Travel(3.0f), 3.0f) << "past the share a dash stops at its aim";
    for (const float distance : {0.5f, 1.35f, 2.0f, 4.0f}) {
        SCOPED_TRACE(distance);
        const float aim = dash.AimLengthFor(distance);
        EXPECT_GE(dash.Travel(aim), distance - 1e-4f);
        EXPECT_LT(dash.Travel(aim - 0.01f), distance) << "the shortest aim that gets there";
    }
    EXPECT_FLOAT_EQ(dash.AimLengthFor(9.0f), 6.0f) << "beyond reach: the farthest aim";
}

TEST(NavigationGridTest, FlightsKeepClearOfWallsAndBodiesStandOnFloors) {
    const Room room(6.0f);
    const Autoplay::NavigationGrid& grid = room.map.grid;
    struct Flight {
        Vec3 from, to;
        bool clear;
    };
    const std::vector<Flight> flights = {
        {{-5, 0.5f, 0}, {-2, 0.5f, 0}, true},   // along the floor it rests on
        {{-5, 0.5f, 0}, {3, 0.5f, 0}, false},   // into the middle wall
        {{-3, 7.5f, 0}, {3, 7.5f, 0}, true},    // over it
        {{-3, 6.3f, 0}, {3, 6.3f, 0}, false},   // grazing its top
        {{-5, 0.5f, 0}, {-5, -1.0f, 0}, false}, // down through the floor
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(testing::Message() << f.from.x << "," << f.from.y << " to " << f.to.x << "," << f.to.y);
        EXPECT_EQ(grid.IsPathClear(f.from, f.to), f.clear);
    }
    EXPECT_TRUE(grid.IsStandable({-5, 0.5f, 0}));
    EXPECT_FALSE(grid.IsStandable({-5, 3.0f, 0})) << "in the air";
    EXPECT_TRUE(grid.IsStandable({0, 6.5f, 0})) << "on the wall's top";
    EXPECT_FALSE(grid.IsStandable({-0.5f, 6.5f, 0})) << "over its edge";
    EXPECT_TRUE(grid.IsLineOpen({-5, 3, 0}, {-1, 3, 0}, 0.1f));
    EXPECT_FALSE(grid.IsLineOpen({-5, 3, 0}, {5, 3, 0}, 0.1f)) << "a bullet meets the wall";
}

// Following the plan's hops, teleporting the body to each, leads over a wall no single dash
// clears, and a climb is not set off with too few charges to finish it.
TEST(HopPlanTest, LeadsOverAWallToTheDoorWithTheChargesAClimbNeeds) {
    Room room(6.0f);
    room.PlanHops(3);
    Vec3 body{-5, 0.5f, 0};
    int charges = 3;
    bool reached = false;
    for (int hop = 0; hop < 12 && !reached; ++hop) {
        const bool standing = room.map.grid.IsStandable(body);
        const std::optional<Autoplay::HopPlan::Step> step = room.map.hops.Next(room.map.grid, body, charges, standing, 3);
        ASSERT_TRUE(step) << "no way from " << body.x << "," << body.y;
        if (step->wait) {
            ASSERT_TRUE(standing) << "waits only where it stands";
            charges = 3;
            continue;
        }
        ASSERT_GE(charges, 1);
        EXPECT_LE(Vec3::Distance(body, step->to), 4.5f);
        EXPECT_TRUE(room.map.grid.IsPathClear(body, step->to));
        body = step->to;
        --charges;
        reached = room.map.grid.IsInDoor(body, room.door);
        // Out of charges in the air is a fall: the plan never leaves the body there.
        if (!reached) {
            EXPECT_TRUE(charges > 0 || room.map.grid.IsStandable(body)) << body.x << "," << body.y;
        }
    }
    EXPECT_TRUE(reached);

    // With one charge on the floor before the wall, the climb is not set off: it waits for more,
    // or moves to another place to stand and waits there.
    const std::optional<Autoplay::HopPlan::Step> short_ = room.map.hops.Next(room.map.grid, {-1.5f, 0.5f, 0}, 1, true, 3);
    ASSERT_TRUE(short_);
    EXPECT_TRUE(short_->wait || room.map.grid.IsStandable(short_->to)) << short_->to.x << "," << short_->to.y;
}

TEST(PlannerTest, ThreatTimeOfBullets) {
    const Room room(2.0f);
    struct Case {
        const char* what;
        Vec3 position, velocity;
        float expected;  // seconds; infinity for no threat
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float reach = 0.5f + 0.1f + 0.35f;  // body, bullet and the margin
    const std::vector<Case> cases = {
        {"straight at it", {-3, 0.5f, 0}, {-8, 0, 0}, (5.0f - reach) / 8.0f},
        {"passing above", {-3, 3.0f, 0}, {-8, 0, 0}, inf},
        {"flying away", {-7, 0.5f, 0}, {8, 0, 0}, inf},
        {"behind the wall", {4, 0.5f, 0}, {-8, 0, 0}, inf},
        {"too slow to count yet", {-3, 0.5f, 0}, {-0.5f, 0, 0}, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Autoplay::Observation seen;
        seen.player = Player({-8, 0.5f, 0});
        seen.bullets.push_back({c.position, c.velocity, 0.1f});
        const float t = Autoplay::Planner::ThreatTime(seen, room.map);
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(t)) << t;
        } else {
            EXPECT_NEAR(t, c.expected, 1e-3f);
        }
    }
}

TEST(PlannerTest, PicksTheDoorThenAnEnemyThenWaitsWithoutCharges) {
    Room room(0.0f);
    room.PlanHops(3);
    Autoplay::Observation seen;
    seen.aim.present = true;
    seen.doors = {room.door};

    // The door in one dash.
    seen.player = Player({5, 0.5f, 0});
    Autoplay::Intent intent = Autoplay::Planner::Plan(seen, room.map);
    EXPECT_EQ(intent.goal, Autoplay::Intent::Goal::Exit);
    EXPECT_TRUE(room.map.grid.IsInDoor(intent.aimPoint, room.door) || intent.aimPoint.x > 7.5f);

    // Farther off, an enemy in reach is dashed through, and the aim lies beyond it.
    seen.player = Player({-5, 0.5f, 0});
    Autoplay::EnemyView enemy;
    enemy.position = enemy.hitCenter = {-3, 0.8f, 0};
    enemy.hitExtents = {0.7f, 1.1f, 0.7f};
    enemy.hittable = enemy.hostile = enemy.inCombat = true;
    seen.enemies = {enemy};
    intent = Autoplay::Planner::Plan(seen, room.map);
    EXPECT_EQ(intent.goal, Autoplay::Intent::Goal::Attack);
    EXPECT_GT(intent.aimPoint.x, -3.0f + 0.7f);

    // No charge left: nothing to do but wait.
    seen.player = Player({-6, 0.5f, 0}, 0);
    EXPECT_EQ(Autoplay::Planner::Plan(seen, room.map).kind, Autoplay::Intent::Kind::Wait);

    // Once the level is over, a button that leads on is pressed at its middle.
    seen.levelEnded = true;
    seen.buttons = {{{}, {540, 700}, false}, {{}, {540, 900}, true}};
    intent = Autoplay::Planner::Plan(seen, room.map);
    EXPECT_EQ(intent.kind, Autoplay::Intent::Kind::Tap);
    EXPECT_FLOAT_EQ(intent.screenPoint.y, 900.0f);
}

}  // namespace
