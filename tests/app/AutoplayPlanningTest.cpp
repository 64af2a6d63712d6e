// The bot's planning on small levels made in code: how far a dash carries, which straight flights
// the walls allow, the way to the door as hops, the threat of a bullet, and the move it picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The game's tuning of the player: a dash of 30 on a body of 1 goes at most 4.8 in its eight
// physics steps of 0.02 s (the first by which 0.15 s have been flown).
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
        map.grid.Build(
            colliders, [](const engine::Collider&) { return true; }, 0.0f, 0.55f);
    }
    // With the game's dash, planned a little short of its reach as the bot plans.
    void PlanHops(int charges) {
        map.hops.Build(map.grid, {door}, {}, Autoplay::Planner::PlannedReach(Autoplay::DashModel(Player({}))), charges, 0.5f);
    }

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
    EXPECT_FLOAT_EQ(dash.Reach(), 4.8f) << "full force for eight steps of 0.02 s";
    // Up to 0.3 of the maximum distance the impulse shrinks with the aim: 1.8 aimed goes 1.44.
    EXPECT_FLOAT_EQ(dash.Travel(1.8f), 1.44f);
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
        {{-5, 0.5f, 0}, {-2, 0.5f, 0}, true},    // along the floor it rests on
        {{-5, 0.5f, 0}, {3, 0.5f, 0}, false},    // into the middle wall
        {{-3, 7.5f, 0}, {3, 7.5f, 0}, true},     // over it
        {{-3, 6.3f, 0}, {3, 6.3f, 0}, false},    // grazing its top
        {{-5, 0.5f, 0}, {-5, -1.0f, 0}, false},  // down through the floor
        // Resting on the wall's top by its edge: off it down across the corner the body meets
        // the corner, which the cells alone pass for clear; up, or along the top and on past
        // the edge, it keeps the distance it started at.
        {{0.46f, 6.5f, 0}, {3.31f, 5.57f, 0}, false},
        {{0.46f, 6.5f, 0}, {0.46f, 9.0f, 0}, true},
        {{0.2f, 6.5f, 0}, {3.5f, 6.5f, 0}, true},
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
    // A bullet skimming the wall's top, less than its radius above it, meets the top's corner
    // (where its edge comes within the radius), not nothing.
    const std::optional<float> skim = grid.WallAlong({-5, 6.13f, 0}, {5, 6.13f, 0}, 0.15f);
    ASSERT_TRUE(skim);
    EXPECT_NEAR(*skim, (5.0f - 0.5f - 0.075f) / 10.0f, 0.01f);
}

// The grid answers flights from the distances of its cells where they settle it and from the
// walls near by where they don't; both must come out as a look at every wall's box, sample by
// sample, would. Flights all over a room with walls at odd places and sizes, of every length a
// dash has, from places at rest on a floor, in corners and in the open, with bullets' radii too.
TEST(NavigationGridTest, FlightsAnswerAsEveryWallMeasuredAtEverySample) {
    testing_support::TestWorld world;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Bounds> boxes;
    const auto box = [&](Vec3 position, Vec3 size) {
        engine::SceneObject& object = world.CreateObject("Wall");
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<engine::BoxCollider>();
        collider.SetSize(size);
        colliders.emplace_back(&collider);
        boxes.push_back(collider.Bounds());
    };
    box({0, -0.5f, 0}, {30, 1, 4});
    box({-15.5f, 8, 0}, {1, 18, 4});
    box({15.5f, 8, 0}, {1, 18, 4});
    box({0, 16.5f, 0}, {30, 1, 4});
    box({-4.3f, 3.1f, 0}, {2.7f, 0.6f, 4});
    box({3.7f, 7.9f, 0}, {0.4f, 5.3f, 4});
    box({8.2f, 2.2f, 0}, {3.3f, 4.4f, 4});
    box({-9.1f, 11.3f, 0}, {5.1f, 0.9f, 4});
    constexpr float CLEARANCE = 0.55f;
    Autoplay::NavigationGrid grid;
    grid.Build(
        colliders, [](const engine::Collider&) { return true; }, 0.0f, CLEARANCE);

    const auto distance = [&](Vec3 p) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const engine::Bounds& b : boxes) {
            const float dx = std::max({b.Min().x - p.x, 0.0f, p.x - b.Max().x});
            const float dy = std::max({b.Min().y - p.y, 0.0f, p.y - b.Max().y});
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
        }
        return nearest;
    };
    const auto samples = [](Vec3 from, Vec3 to, float spacing, auto visit) {
        const Vec3 span = to - from;
        const float length = std::sqrt(span.x * span.x + span.y * span.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int i = 1; i <= steps; ++i) {
            if (!visit(from + span * (static_cast<float>(i) / static_cast<float>(steps)))) return false;
        }
        return true;
    };
    const auto clear = [&](Vec3 from, Vec3 to) {
        const float least = std::max(0.0f, std::min(CLEARANCE, distance(from)) - 0.03f);
        return samples(from, to, Autoplay::NavigationGrid::CELL_SIZE, [&](Vec3 p) {
            const float d = distance(p);
            return d > 0.0f && d >= least;
        });
    };
    const auto open = [&](Vec3 from, Vec3 to, float radius) {
        return samples(from, to, Autoplay::NavigationGrid::CELL_SIZE * 0.25f, [&](Vec3 p) { return distance(p) >= radius; });
    };

    // A fixed sequence of places, the same on every standard library.
    std::uint32_t state = 12345u;
    const auto next = [&](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int clearFlights = 0;
    int blockedFlights = 0;
    for (int i = 0; i < 4000; ++i) {
        // Starts on the floor, by the walls and anywhere; flights up to a little past a dash.
        const Vec3 from = i % 4 == 0 ? Vec3{next(-14.5f, 14.5f), 0.5f, 0} : Vec3{next(-15.2f, 15.2f), next(0.2f, 15.8f), 0};
        const float angle = next(0.0f, 6.2831853f);
        const float length = next(0.0f, 5.5f);
        const Vec3 to = from + Vec3{std::cos(angle), std::sin(angle), 0} * length;
        const bool expected = clear(from, to);
        (expected ? clearFlights : blockedFlights) += 1;
        ASSERT_EQ(grid.IsPathClear(from, to), expected) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        const float radius = i % 3 == 0 ? 0.1f : (i % 3 == 1 ? 0.5f : 1.6f);
        ASSERT_EQ(!grid.WallAlong(from, to, radius).has_value(), open(from, to, radius))
            << from.x << "," << from.y << " to " << to.x << "," << to.y << " radius " << radius;
    }
    EXPECT_GT(clearFlights, 400);
    EXPECT_GT(blockedFlights, 400);
}

// The plan looks at a flight against the walls only when its search would take the hop; its
// costs must come out as if every hop in reach had been looked at: each place's cost is the
// least of its clear hops' (one more than where they land, with a charge fewer) and of a wait
// where it stands, and nothing in the door costs more than nothing. Rooms where ways are
// blocked, climbs need every charge and some places reach no door at all.
TEST(HopPlanTest, CostsAreTheLeastOverEveryClearHopInReach) {
    int reachable = 0;
    int unreachable = 0;
    for (const float middleWall : {0.0f, 2.0f, 6.0f, 9.8f}) {
        for (const int charges : {1, 2, 3}) {
            Room room(middleWall);
            room.PlanHops(charges);
            const Autoplay::NavigationGrid& grid = room.map.grid;
            const float reach = Autoplay::Planner::PlannedReach(Autoplay::DashModel(Player({})));
            struct Place {
                Vec3 position, launch;
                bool open, standable, inDoor;
            };
            std::vector<Place> places;
            for (const Vec3& p : grid.Places(Autoplay::HopPlan::BLOCK)) {
                const bool standable = grid.IsStandable(p);
                places.push_back(
                    {p, standable ? grid.RestingAt(p, 0.5f) : p, !standable && grid.IsOpen(p), standable, grid.IsInDoor(p, room.door)});
            }
            const int count = static_cast<int>(places.size());
            // Two places in the open share one look, from the earlier place; from a floor each
            // way is its own.
            const auto hopClear = [&](int a, int b) {
                const Place& pa = places[static_cast<std::size_t>(a)];
                const Place& pb = places[static_cast<std::size_t>(b)];
                if (pa.open && pb.open) {
                    if (Vec3::Distance(pa.launch, pb.position) > reach && Vec3::Distance(pb.launch, pa.position) > reach) return false;
                    const Place& first = a < b ? pa : pb;
                    const Place& second = a < b ? pb : pa;
                    return grid.IsPathClear(first.position, second.position, grid.LeastClearanceFrom(first.position));
                }
                return Vec3::Distance(pa.launch, pb.position) <= reach &&
                       grid.IsPathClear(pa.launch, pb.position, grid.LeastClearanceFrom(pa.launch));
            };
            for (int a = 0; a < count; ++a) {
                const Place& pa = places[static_cast<std::size_t>(a)];
                for (int held = 0; held <= charges; ++held) {
                    const std::optional<float> cost = room.map.hops.CostToDoor(a, held);
                    (cost ? reachable : unreachable) += 1;
                    if (pa.inDoor) {
                        EXPECT_EQ(cost, 0.0f);
                        continue;
                    }
                    std::optional<float> least;
                    const auto consider = [&](std::optional<float> way) {
                        if (way && (!least || *way < *least)) least = way;
                    };
                    for (int b = 0; b < count && held > 0; ++b) {
                        const std::optional<float> after = room.map.hops.CostToDoor(b, held - 1);
                        if (b != a && after && hopClear(a, b)) consider(*after + 1.0f);
                    }
                    const std::optional<float> full = room.map.hops.CostToDoor(a, charges);
                    if (pa.standable && held < charges && full) consider(*full + Autoplay::HopPlan::WAIT_COST);
                    ASSERT_EQ(cost, least) << "place " << a << " at " << pa.position.x << "," << pa.position.y << " with " << held << " of "
                                           << charges << ", middle wall " << middleWall;
                }
            }
        }
    }
    EXPECT_GT(reachable, 0);
    EXPECT_GT(unreachable, 0) << "a wall to the ceiling leaves places with no way to the door";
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
        EXPECT_LE(Vec3::Distance(body, step->to), Autoplay::DashModel(Player({})).Reach());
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

// A hop that the body keeps setting off on (it lands off the place and the way on is out of
// reach, say) gives way to another after the free ones, so that the body does not go round for
// ever; the other still leads to the door.
TEST(HopPlanTest, AHopMadeAgainAndAgainGivesWayToAnother) {
    Room room(6.0f);
    room.PlanHops(3);
    const Vec3 start{-5, 0.5f, 0};
    const auto next = [&] { return room.map.hops.Next(room.map.grid, start, 3, true, 3); };
    const std::optional<Autoplay::HopPlan::Step> first = next();
    ASSERT_TRUE(first && !first->wait);
    ASSERT_GE(first->place, 0);
    for (int made = 1; made <= Autoplay::HopPlan::FREE_HOPS_TO; ++made) room.map.hops.NoteHop(first->place);
    const std::optional<Autoplay::HopPlan::Step> again = next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->place, first->place) << "the free hops cost nothing more";
    room.map.hops.NoteHop(first->place);
    const std::optional<Autoplay::HopPlan::Step> other = next();
    ASSERT_TRUE(other && !other->wait);
    EXPECT_NE(other->place, first->place);
    EXPECT_TRUE(room.map.grid.IsPathClear(start, other->to));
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

// How the charges are spent: a lone bullet is met where the body stands, two apart call for a
// move; an enemy already touched is a target still (a dash hurts what its hit volume overlaps);
// a harmless one only with every charge in hand; the last charge never lands beside an enemy.
TEST(PlannerTest, SpendsChargesWhereTheyCount) {
    Room room(0.0f);
    room.PlanHops(3);
    const Vec3 body{-8, 0.5f, 0};
    const auto bullet = [](float x, float speed) { return Autoplay::BulletView{{x, 0.5f, 0}, {-speed, 0, 0}, 0.1f}; };
    const auto enemy = [](Vec3 at, bool hostile, bool hittable) {
        Autoplay::EnemyView e;
        e.position = e.hitCenter = at;
        e.hitExtents = {0.7f, 1.1f, 0.7f};
        e.hostile = hostile;
        e.hittable = hittable;
        return e;
    };
    struct Case {
        const char* what;
        int charges;
        std::vector<Autoplay::BulletView> bullets;
        std::vector<Autoplay::EnemyView> enemies;
        Autoplay::Intent::Goal goal;
        bool parry;  // Defend: the aim left at its rest, where the body stands
    };
    Autoplay::EnemyView touched = enemy({-6.5f, 0.8f, 0}, true, true);
    touched.hitGap = -0.1f;
    touched.inCombat = true;
    const std::vector<Case> cases = {
        {"a lone bullet coming straight", 3, {bullet(-3, 8)}, {}, Autoplay::Intent::Goal::Defend, true},
        {"a second one a quarter second after", 3, {bullet(-3, 8), bullet(-1, 8)}, {}, Autoplay::Intent::Goal::Defend, false},
        {"an enemy whose hit volume it touches", 3, {}, {touched}, Autoplay::Intent::Goal::Attack, false},
        {"a harmless enemy, every charge in hand", 3, {}, {enemy({-6, 0.8f, 0}, false, true)}, Autoplay::Intent::Goal::Attack, false},
        {"a harmless enemy, a charge spent", 2, {}, {enemy({-6, 0.8f, 0}, false, true)}, Autoplay::Intent::Goal::Path, false},
        {"the way on with two charges by an enemy", 2, {}, {enemy({-5.5f, 0.8f, 0}, true, false)}, Autoplay::Intent::Goal::Path, false},
        {"the way on with the last charge by an enemy", 1, {}, {enemy({-5.5f, 0.8f, 0}, true, false)}, Autoplay::Intent::Goal::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Autoplay::Observation seen;
        seen.player = Player(body, c.charges);
        seen.aim.present = true;
        seen.aim.restKnown = true;
        seen.aim.rest = body;
        seen.doors = {room.door};
        seen.bullets = c.bullets;
        seen.enemies = c.enemies;
        const Autoplay::Intent intent = Autoplay::Planner::Plan(seen, room.map);
        EXPECT_EQ(intent.goal, c.goal);
        if (c.goal == Autoplay::Intent::Goal::Defend) {
            EXPECT_EQ(intent.aimPoint == body, c.parry);
        }
    }
}

}  // namespace
