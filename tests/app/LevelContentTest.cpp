// The middle levels of the build, as they load: each plays headless on its own without an error
// or a warning, holds what it is there to teach (read from the live scene, so that an override
// that does not apply shows), keeps its bullets in and its patrols finite, and lets the enemies'
// bullets pass through their friends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiStats.h"
#include "Ingame/Bullet.h"
#include "Ingame/CameraSwitchZone.h"
#include "Ingame/PlayerStatsController.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "PlayerData.h"
#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "Support/GameController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCamera.h"
#include "support/EventListen.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;
using Ingame::AI::AiBehaviourController;
using Ingame::AI::AiData;
using testing_support::GameContent;
using testing_support::ProgramRun;
using testing_support::TestWorld;

// The scenes between the tutorial (first) and the feedback scene (last), by build index.
std::map<std::string, int> MiddleLevels() {
    const engine::ContentBuild build = engine::ContentBuild::Read(testing_support::GAME_CONTENT);
    std::map<std::string, int> levels;
    const auto& scenes = build.Scenes();
    for (std::size_t i = 1; i + 1 < scenes.size(); ++i) levels[scenes[i].name] = static_cast<int>(i);
    return levels;
}

// An authored field that the type keeps to itself, read through the field registry as content writes it.
template <class V>
V Authored(const engine::Object& object, const std::string& field) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(object)));
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info) throw std::runtime_error("no authored field " + field);
    return std::get<V>(info->get(object).value);
}

template <class T>
std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::Component* component : scene.AllComponents()) {
        if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    }
    return found;
}

TEST(LevelContentTest, EachMiddleLevelPlaysHeadlessOnItsOwnWithoutAnErrorOrAWarning) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built program
    const auto levels = MiddleLevels();
    ASSERT_GE(levels.size(), 20u) << "twenty levels or more between the tutorial and the feedback scene";
    for (const auto& [name, index] : levels) {
        SCOPED_TRACE(name);
        TestWorld world;
        const auto result = ProgramRun::Run(ProgramRun::Riposte(),
                                            {"--headless", "--frames", "600", "--data-dir", (world.TempDir() / "data").string(), "--scene",
                                             (testing_support::GAME_CONTENT / "scenes" / (name + ".json")).string()},
                                            world.TempDir());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(R"("event":"run_finished","frames":600,"errors":0,"warnings":0})"), std::string::npos) << result.err;
    }
}

// A player who dashes once and then stands still where the brute falls and the marksman watches
// is hit and loses: the hit and the loss are heard. (If the level is retuned so that standing
// still is safe, pick a level where it is not.)
TEST(LevelContentTest, APlayerHitInALevelIsHeardAndSoIsTheLoss) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built program
    TestWorld world;
    const auto result = ProgramRun::Run(ProgramRun::Riposte(),
                                        {"--headless", "--frames", "600", "--data-dir", (world.TempDir() / "data").string(), "--scene",
                                         (testing_support::GAME_CONTENT / "scenes" / "level-12.json").string()},
                                        world.TempDir());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::size_t hit = result.out.find(R"("event":"sound","name":"playerHit")");
    ASSERT_NE(hit, std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"("event":"level_ended","victory":false)"), std::string::npos);
    EXPECT_NE(result.out.find(R"("event":"sound","name":"levelLost")", hit), std::string::npos) << "the loss after the hit";
}

// One middle level of the build, loaded into a test world of its own and past its first frame.
class LoadedLevel {
public:
    explicit LoadedLevel(const std::string& name) {
        const auto levels = MiddleLevels();
        if (!levels.contains(name)) throw std::runtime_error(name + " is not a middle level of the build");
        GameContent::Install(world.Engine());
        if (!world.Engine().LoadSceneNow(levels.at(name))) throw std::runtime_error(name + " did not load");
        world.StepFrame();
    }
    engine::Scene& Scene() { return world.Engine().ActiveScene(); }
    template <class T>
    T& Find(const std::string& path) {
        return GameContent::Find<T>(world.Engine(), path);
    }

    TestWorld world;
};

// What a level teaches, as a fact of its live scene.
struct Lesson {
    std::string name;
    std::function<bool(LoadedLevel&)> holds;
};

bool AnyEnemy(engine::Scene& scene, const std::function<bool(const AiBehaviourController&, const AiData&)>& test) {
    for (const AiBehaviourController* enemy : AllOf<AiBehaviourController>(scene)) {
        if (enemy->AiData() && test(*enemy, *enemy->AiData())) return true;
    }
    return false;
}

bool Patrols(const AiBehaviourController& enemy) {
    const auto* patrol = enemy.GetComponent<Ingame::AI::AiPatrolController>();
    return patrol && !patrol->PatrolPoints().empty();
}

bool Shoots(const AiData& data) { return !data.HostileSides().empty() && data.BulletTemplate(); }

bool LoopedPatrol(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto& e, const AiData& d) { return Shoots(d) && d.IsLooped() && Patrols(e); });
}
bool PatrolWalkedOnce(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto& e, const AiData& d) { return Shoots(d) && !d.IsLooped() && Patrols(e); });
}
bool BarriersRespected(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto&, const AiData& d) { return Shoots(d) && !d.IgnoreBarriers(); });
}
bool BarriersIgnored(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto&, const AiData& d) { return Shoots(d) && d.IgnoreBarriers(); });
}
bool Gravity(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto& e, const AiData& d) { return d.UseGravity() && Patrols(e); });
}
bool BouncingBullets(LoadedLevel& l) {
    return AnyEnemy(l.Scene(), [](const auto&, const AiData& d) {
        const auto* bullet = Shoots(d) ? d.BulletTemplate()->GetComponent<Ingame::Bullet>() : nullptr;
        return bullet && Authored<int>(*bullet, "maxNumberOfBounces") > 0;
    });
}
// An actor of a side that neither the player nor the shooters belong to, which no one shoots at.
bool FriendOfAnotherSide(LoadedLevel& l) {
    for (const auto* actor : AllOf<Ingame::AI::AiStats>(l.Scene())) {
        const Ingame::ActorSide side = actor->ActorSide();
        if (side == Ingame::ActorSide::Enemy || side == Ingame::ActorSide::Player) continue;
        if (!AnyEnemy(l.Scene(), [side](const auto&, const AiData& d) { return Shoots(d) && d.IsHostileTo(side); })) return true;
    }
    return false;
}
// Fewer charges than the shared tuning gives, and as many indicators as charges.
bool ScarceCharges(LoadedLevel& l) {
    const auto& stats = l.Find<Ingame::PlayerStatsController>("Player");
    const auto* shared = dynamic_cast<const PlayerData*>(l.world.Engine().Assets().Find("Player Tuning"));
    if (!stats.Data() || !shared || stats.Data()->InitialNumberOfCharges() >= shared->InitialNumberOfCharges()) return false;
    const auto indicators = Authored<engine::FieldList>(l.Find<Ingame::UI::UiPlayerDashesController>("HUD/Charges"), "uiCharges");
    return static_cast<int>(indicators.size()) == stats.Data()->InitialNumberOfCharges();
}
// Charges that come back sooner than the shared tuning brings them.
bool FastRefill(LoadedLevel& l) {
    const auto& stats = l.Find<Ingame::PlayerStatsController>("Player");
    const auto* shared = dynamic_cast<const PlayerData*>(l.world.Engine().Assets().Find("Player Tuning"));
    return stats.Data() && shared && stats.Data()->ChargeRegenerationTime() < shared->ChargeRegenerationTime();
}

// The level's static solids as boxes of the plane, and which cells of a grid over them the
// character's centre may take (its radius clear of every box).
class FreeCells {
public:
    static constexpr float CELL = 0.25f;

    explicit FreeCells(LoadedLevel& l) {
        const engine::Physics physics(l.world.Engine());
        const engine::SceneObject& player = *l.Scene().Find("Player");
        for (const auto* collider : AllOf<engine::Collider>(l.Scene())) {
            if (collider->IsTrigger() || collider->AttachedRigidBody() || dynamic_cast<const engine::CharacterController*>(collider))
                continue;
            if (physics.GetIgnoreLayerCollision(player.Layer(), collider->GetSceneObject().Layer())) continue;
            const engine::Bounds b = collider->Bounds();
            const float depth = player.GetTransform().Position().z;
            if (depth < b.Min().z || depth > b.Max().z) continue;  // behind the plane of play (the back wall)
            boxes.push_back(b);
            if (boxes.size() == 1) area = b;
            area.Encapsulate(b);
        }
        if (const auto* body = player.GetComponent<engine::Collider>())
            radius = std::min(body->Bounds().extents.x, body->Bounds().extents.y);
        columns = static_cast<int>(area.Size().x / CELL) + 1;
        rows = static_cast<int>(area.Size().y / CELL) + 1;
        free.assign(static_cast<std::size_t>(columns * rows), false);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Vec3 at = Center(column, row);
                bool clear = true;
                for (const engine::Bounds& b : boxes) {
                    const Vec3 nearest = b.ClosestPoint(at);
                    if (std::hypot(nearest.x - at.x, nearest.y - at.y) < radius) clear = false;
                }
                free[static_cast<std::size_t>(row * columns + column)] = clear;
            }
        }
    }
    Vec3 Center(int column, int row) const {
        return {area.Min().x + CELL * (static_cast<float>(column) + 0.5f), area.Min().y + CELL * (static_cast<float>(row) + 0.5f), 0.0f};
    }
    int Column(float x) const { return std::clamp(static_cast<int>((x - area.Min().x) / CELL), 0, columns - 1); }
    int Row(float y) const { return std::clamp(static_cast<int>((y - area.Min().y) / CELL), 0, rows - 1); }
    bool Free(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows && free[static_cast<std::size_t>(row * columns + column)];
    }

    // The free cell nearest above `point` (a body resting on a floor is a radius above it).
    std::pair<int, int> Nearest(Vec3 point) const {
        int row = Row(point.y);
        while (row + 1 < rows && !Free(Column(point.x), row)) ++row;
        return {Column(point.x), row};
    }

    // Whether the free cells join `from` to `to`, leaving out the cells `cut` holds.
    bool Joined(Vec3 from, Vec3 to, const std::set<std::pair<int, int>>& cut) const {
        std::vector<bool> seen(free.size(), false);
        std::vector<std::pair<int, int>> open = {Nearest(from)};
        const std::pair<int, int> goal = Nearest(to);
        while (!open.empty()) {
            const auto [column, row] = open.back();
            open.pop_back();
            if (!Free(column, row) || cut.contains({column, row}) || seen[static_cast<std::size_t>(row * columns + column)]) continue;
            if (std::pair(column, row) == goal) return true;
            seen[static_cast<std::size_t>(row * columns + column)] = true;
            open.insert(open.end(), {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}});
        }
        return false;
    }

    std::vector<engine::Bounds> boxes;
    engine::Bounds area;
    float radius = 0.5f;
    int columns = 0;
    int rows = 0;
    std::vector<bool> free;
};

// A block that the way from the start to the door passes over or under, either way: with the
// free cells just above it taken away the door is still reached, and so it is with those just
// below it; and the start and the door lie on either side of it, so that each way passes it.
bool SeveralRoutes(LoadedLevel& l) {
    const FreeCells cells(l);
    const Vec3 start = l.Find<engine::Transform>("Player").Position();
    const Vec3 door = l.Find<engine::Collider>("Exit Door").Bounds().center;
    if (!cells.Joined(start, door, {})) return false;
    for (const engine::Bounds& block : cells.boxes) {
        const float west = block.Min().x, east = block.Max().x;
        const bool across = (start.x < west && door.x > east) || (door.x < west && start.x > east);
        if (!across) continue;
        // The free cells in a column of the block's width, from its face until the next solid.
        const auto beside = [&](int step) {
            std::set<std::pair<int, int>> cut;
            for (int column = cells.Column(west); column <= cells.Column(east); ++column) {
                int row = step > 0 ? cells.Row(block.Max().y) + 1 : cells.Row(block.Min().y) - 1;
                // Past the cells within the body's radius of the block, no farther.
                for (int skip = static_cast<int>(cells.radius / FreeCells::CELL) + 2; skip > 0 && !cells.Free(column, row); --skip)
                    row += step;
                for (; cells.Free(column, row); row += step) cut.insert({column, row});
            }
            return cut;
        };
        if (cells.Joined(start, door, beside(1)) && cells.Joined(start, door, beside(-1))) return true;
    }
    return false;
}

// The player reaching the zone by the exit door cuts to another camera than the one shown at first.
bool CameraSwitchAtTheExit(LoadedLevel& l) {
    const auto zones = AllOf<Ingame::CameraSwitchZone>(l.Scene());
    if (zones.empty()) return false;
    const Vec3 zone = zones.front()->GetTransform().Position();
    if (Vec3::Distance(zone, l.Find<engine::Transform>("Exit Door").Position()) > 3.0f) return false;
    engine::CameraSystem& cameras = engine::CameraSystem::Of(l.world.Engine());
    const engine::VirtualCamera* before = cameras.LiveCamera();
    l.Find<engine::Transform>("Player").SetPosition(zone);
    l.world.StepFrames(2);
    return cameras.LiveCamera() && cameras.LiveCamera() != before;
}

// What each level teaches is listed in level-ideas.json, which the difficulty curve's table
// reads too; every middle level of the build is listed there and holds every idea it lists.
TEST(LevelContentTest, EachLevelHoldsWhatItTeaches) {
    const std::map<std::string, std::function<bool(LoadedLevel&)>> ideas = {
        {"a patrol", LoopedPatrol},
        {"a marcher", PatrolWalkedOnce},
        {"a watcher behind a barrier", BarriersRespected},
        {"gravity", Gravity},
        {"bouncing shots", BouncingBullets},
        {"friends of another side", FriendOfAnotherSide},
        {"a fast refill", FastRefill},
        {"a camera cut", CameraSwitchAtTheExit},
        {"scarce charges", ScarceCharges},
        {"several routes", SeveralRoutes},
    };
    std::ifstream file(std::filesystem::path(RIPOSTE_APP_TESTS) / "level-ideas.json");
    ASSERT_TRUE(file) << "level-ideas.json can't be read";
    const nlohmann::json listed = nlohmann::json::parse(file);
    for (const auto& [level, index] : MiddleLevels()) EXPECT_TRUE(listed.contains(level)) << level << " has no ideas listed";
    for (const auto& [level, taught] : listed.items()) {
        for (const auto& idea : taught) {
            const std::string name = idea.get<std::string>();
            SCOPED_TRACE(level + ": " + name);
            ASSERT_TRUE(ideas.contains(name)) << "no check for the idea";
            LoadedLevel loaded(level);
            EXPECT_TRUE(ideas.at(name)(loaded));
        }
    }
    // The patrol of the first level shoots whatever stands between.
    LoadedLevel first("level-2");
    EXPECT_TRUE(BarriersIgnored(first));
}

TEST(LevelContentTest, EveryLevelIsEnclosedAndEveryLoopedPatrolHasSomewhereToGo) {
    for (const auto& entry : MiddleLevels()) {
        SCOPED_TRACE(entry.first);
        LoadedLevel level(entry.first);
        engine::Scene& scene = level.Scene();
        const engine::Physics physics(level.world.Engine());

        // From where the player and every enemy start, every way in the plane of play meets the
        // room's geometry (static and solid) within a few room widths.
        std::vector<Vec3> origins = {scene.Find("Player")->GetTransform().Position()};
        for (const auto* enemy : AllOf<AiBehaviourController>(scene)) origins.push_back(enemy->GetTransform().Position());
        for (const Vec3 origin : origins) {
            for (int step = 0; step < 72; ++step) {
                const float angle = static_cast<float>(step) * 5.0f * 3.14159265f / 180.0f;
                const Vec3 direction{std::cos(angle), std::sin(angle), 0.0f};
                Vec3 from = origin;
                bool walled = false;
                for (int hop = 0; hop < 16 && !walled; ++hop) {
                    const auto hit =
                        physics.Raycast(from, direction, 60.0f, engine::Physics::ALL_LAYERS, engine::QueryTriggerInteraction::Ignore);
                    if (!hit) break;
                    walled = !hit->rigidBody && !dynamic_cast<engine::CharacterController*>(hit->collider);
                    from = hit->point + direction * 0.05f;  // past an actor, on towards the walls
                }
                EXPECT_TRUE(walled) << "open towards " << step * 5 << " degrees from (" << origin.x << ", " << origin.y << ")";
            }
        }

        // A looped route whose points all lie within reach of each other would start leg after leg
        // within one call, without end; every route also keeps to its enemy's depth.
        for (const auto* enemy : AllOf<AiBehaviourController>(scene)) {
            const auto* patrol = enemy->GetComponent<Ingame::AI::AiPatrolController>();
            const AiData* data = enemy->AiData();
            ASSERT_TRUE(patrol && data);
            const auto& points = patrol->PatrolPoints();
            float spread = 0.0f;
            for (const auto& point : points) {
                ASSERT_TRUE(point);
                EXPECT_NEAR(point->Position().z, enemy->GetTransform().Position().z, 1e-3f) << enemy->GetSceneObject().Name();
                for (const auto& other : points) {
                    const Vec3 gap = other->Position() - point->Position();
                    spread = std::max(spread, data->UseGravity() ? std::fabs(gap.x) : gap.Magnitude());
                }
            }
            if (data->IsLooped() && !points.empty()) {
                EXPECT_GT(spread, 0.5f) << enemy->GetSceneObject().Name();
            }
        }
    }
}

// Level 11's hovering drone is on the enemies' side of nobody: it hangs in the bouncer's line of
// fire to where the player starts. Friends are fixed when the shooter starts, so a drone that
// registered later would be shot down instead of passed through.
TEST(LevelContentTest, TheBouncersShotsPassThroughTheDroneInTheirWayAndHitThePlayer) {
    LoadedLevel level("level-11");
    const engine::Ref<Ingame::AI::AiStats> drone(&level.Find<Ingame::AI::AiStats>("Hovering Drone"));
    const Vec3 shooter = level.Find<engine::Transform>("Bouncer").Position();
    const Vec3 target = level.Find<engine::Transform>("Player").Position();
    const Vec3 along = (target - shooter).Normalized();
    const Vec3 offset = drone->GetTransform().Position() - shooter;
    const Vec3 off = offset - along * Vec3::Dot(offset, along);
    ASSERT_LT(off.Magnitude(), 0.5f) << "the drone hangs in the line of fire";

    bool droneAliveAtTheEnd = false;
    std::vector<bool> outcomes;
    auto& game = level.Find<Support::GameController>("Managers");
    testing_support::Listen(game.OnLevelEnded, &outcomes, [&](bool victory) {
        outcomes.push_back(victory);
        droneAliveAtTheEnd = drone && drone->CurrentHp() >= 1.0f;
    });
    level.world.StepSeconds(10.0f);
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "a shot reached the player standing still";
    EXPECT_TRUE(droneAliveAtTheEnd);
}

}  // namespace
