#include "Autoplay/Planner.h"

#include <algorithm>
#include <cmath>

#include "Autoplay/DashModel.h"
#include "Autoplay/NavigationGrid.h"

namespace Autoplay {

namespace {

// Room around the player that a bullet's path is counted against: a near miss is a hit.
constexpr float THREAT_MARGIN = 0.35f;
// An enemy in combat this close (between the surfaces) is about to touch the player.
constexpr float MELEE_MARGIN = 1.0f;
// How fast an enemy is taken to close in, in units per second.
constexpr float ENEMY_CLOSING_SPEED = 6.0f;
// Past an enemy's hit volume, so that the dash does not end within its touch.
constexpr float OVERSHOOT = 0.5f;
// Into the door, past the point aimed at.
constexpr float DOOR_OVERSHOOT = 0.3f;
// A dash is planned a little short of what it carries, for what the model leaves out.
constexpr float REACH_SHARE = 0.95f;
// A step shorter than this along the way is no progress.
constexpr float SHORTEST_STEP = 0.5f;
constexpr float DODGE_LENGTH = 3.0f;

engine::Vec3 InPlane(engine::Vec3 v, float depth) { return {v.x, v.y, depth}; }

float Reach(const DashModel& dash) { return dash.Reach() * REACH_SHARE; }

bool EnemiesFight(const Observation& seen) {
    return std::any_of(seen.enemies.begin(), seen.enemies.end(), [](const EnemyView& e) { return e.hostile && e.inCombat; });
}

}  // namespace

bool Planner::CanDash(const PlayerView& player, int spare) { return !player.chargesUsed || player.charges > spare; }

Intent Planner::DashTo(const Observation& seen, const DashModel& dash, engine::Vec3 target, Intent::Goal goal) {
    const engine::Vec3 from = seen.player.position;
    const engine::Vec3 toTarget = InPlane(target, from.z) - from;
    const float distance = toTarget.Magnitude();
    Intent intent;
    intent.kind = Intent::Kind::Dash;
    intent.goal = goal;
    intent.aimPoint = distance > 0.0f ? from + toTarget * (dash.AimLengthFor(distance) / distance) : from;
    return intent;
}

float Planner::ThreatTime(const Observation& seen, const NavigationGrid& grid) {
    const PlayerView& player = seen.player;
    float soonest = std::numeric_limits<float>::infinity();
    for (const BulletView& bullet : seen.bullets) {
        const float reach = player.radius + bullet.radius + THREAT_MARGIN;
        // The player as it moves now, and as it would stand: a landing stops it at once.
        for (const engine::Vec3 playerVelocity : {player.velocity, engine::Vec3::Zero()}) {
            const engine::Vec3 offset = bullet.position - player.position;
            const engine::Vec3 closing = bullet.velocity - playerVelocity;
            const float closingSquared = closing.SqrMagnitude();
            if (closingSquared < 1e-6f) continue;
            const float nearestAt = -engine::Vec3::Dot(offset, closing) / closingSquared;
            if (nearestAt < 0.0f) continue;  // moving apart
            const float missSquared = (offset + closing * nearestAt).SqrMagnitude();
            if (missSquared > reach * reach) continue;
            const float hitAt = std::max(0.0f, nearestAt - std::sqrt(reach * reach - missSquared) / std::sqrt(closingSquared));
            if (hitAt > THREAT_HORIZON || hitAt >= soonest) continue;
            // A wall on the way turns it first; it is looked at again after the bounce.
            if (!grid.IsLineOpen(bullet.position, bullet.position + bullet.velocity * hitAt, bullet.radius)) continue;
            soonest = hitAt;
        }
    }
    for (const EnemyView& enemy : seen.enemies) {
        if (!enemy.hostile || !enemy.inCombat) continue;
        const float gap = engine::Vec3::Distance(enemy.position, player.position) - enemy.hitRadius - player.radius;
        if (gap < MELEE_MARGIN) soonest = std::min(soonest, std::max(0.0f, gap) / ENEMY_CLOSING_SPEED);
    }
    return soonest;
}

std::optional<Intent> Planner::ToDoor(const Observation& seen, const NavigationGrid& grid, const DashModel& dash) {
    const engine::Vec3 from = seen.player.position;
    if (!CanDash(seen.player, 0)) return std::nullopt;
    std::optional<engine::Vec3> best;
    float bestDistance = 0.0f;
    for (const DoorView& door : seen.doors) {
        const std::optional<engine::Vec3> inside = grid.IsBuilt() ? grid.PointInDoor(door) : std::optional(InPlane(door.center, from.z));
        if (!inside) continue;
        const float distance = engine::Vec3::Distance(*inside, from);
        if (distance > Reach(dash) || !grid.IsPathClear(from, *inside)) continue;
        if (!best || distance < bestDistance) {
            best = inside;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    const engine::Vec3 direction = (*best - from).Normalized();
    return DashTo(seen, dash, *best + direction * DOOR_OVERSHOOT, Intent::Goal::Exit);
}

std::optional<Intent> Planner::Attack(const Observation& seen, const NavigationGrid& grid, const DashModel& dash, const EnemyView& enemy) {
    const PlayerView& player = seen.player;
    if (!enemy.hostile || !CanDash(player, 0)) return std::nullopt;
    // Out of the plane the dash moves in, it can't be touched.
    if (std::abs(enemy.position.z - player.position.z) > enemy.hitRadius + player.radius) return std::nullopt;
    const engine::Vec3 center = InPlane(enemy.position, player.position.z);
    const engine::Vec3 toEnemy = center - player.position;
    const float distance = toEnemy.Magnitude();
    if (distance < 1e-3f) return std::nullopt;
    const engine::Vec3 direction = toEnemy * (1.0f / distance);
    // Right through it when there is room beyond; else as far in as the walls allow.
    const float touch = enemy.hitRadius + player.radius;
    for (const float past : {touch + OVERSHOOT, enemy.hitRadius * 0.5f, 0.0f, -touch * 0.6f}) {
        const engine::Vec3 target = center + direction * past;
        if (distance + past > Reach(dash) || !grid.IsPathClear(player.position, target)) continue;
        Intent intent = DashTo(seen, dash, target, Intent::Goal::Attack);
        intent.enemy = enemy.id;
        return intent;
    }
    return std::nullopt;
}

std::optional<Intent> Planner::NearestAttack(const Observation& seen, const NavigationGrid& grid, const DashModel& dash) {
    std::optional<Intent> best;
    float bestScore = 0.0f;
    for (const EnemyView& enemy : seen.enemies) {
        std::optional<Intent> attack = Attack(seen, grid, dash, enemy);
        if (!attack) continue;
        // Those already shooting first, then the nearest.
        const float score = engine::Vec3::Distance(enemy.position, seen.player.position) + (enemy.inCombat ? 0.0f : 1000.0f);
        if (!best || score < bestScore) {
            best = attack;
            bestScore = score;
        }
    }
    return best;
}

std::optional<Intent> Planner::AlongPath(const Observation& seen, const NavigationGrid& grid, const DashModel& dash) {
    const engine::Vec3 from = seen.player.position;
    std::optional<engine::Vec3> waypoint = grid.NextWaypoint(from, Reach(dash));
    if (!waypoint && !grid.IsBuilt() && !seen.doors.empty()) {
        // No walls to plan around: straight at the door.
        const engine::Vec3 toDoor = InPlane(seen.doors.front().center, from.z) - from;
        waypoint = from + toDoor.Normalized() * std::min(toDoor.Magnitude(), Reach(dash));
    }
    if (!waypoint || engine::Vec3::Distance(*waypoint, from) < SHORTEST_STEP) return std::nullopt;
    return DashTo(seen, dash, *waypoint, Intent::Goal::Path);
}

std::optional<Intent> Planner::Defend(const Observation& seen, const NavigationGrid& grid, const DashModel& dash) {
    if (!CanDash(seen.player, 0)) return std::nullopt;
    std::optional<Intent> move = NearestAttack(seen, grid, dash);
    if (!move) move = AlongPath(seen, grid, dash);
    if (!move) {
        // Anywhere open: up first, as a fall back down is slow.
        const engine::Vec3 from = seen.player.position;
        const float s = 0.70710678f;
        for (const engine::Vec3 direction : {engine::Vec3{0, 1, 0}, engine::Vec3{-s, s, 0}, engine::Vec3{s, s, 0}, engine::Vec3{-1, 0, 0},
                                             engine::Vec3{1, 0, 0}, engine::Vec3{-s, -s, 0}, engine::Vec3{s, -s, 0}}) {
            if (!grid.IsPathClear(from, from + direction * DODGE_LENGTH)) continue;
            move = DashTo(seen, dash, from + direction * DODGE_LENGTH, Intent::Goal::Defend);
            break;
        }
    }
    if (move) move->goal = Intent::Goal::Defend;
    return move;
}

Intent Planner::Plan(const Observation& seen, const NavigationGrid& grid) {
    Intent wait;
    if (seen.levelEnded || !seen.player.present) {
        for (const ButtonView& button : seen.buttons) {
            if (!button.goesOn) continue;
            Intent tap;
            tap.kind = Intent::Kind::Tap;
            tap.goal = Intent::Goal::Button;
            tap.screenPoint = button.screenCenter;
            return tap;
        }
        return wait;
    }
    wait.threatTime = ThreatTime(seen, grid);
    if (seen.player.dashing || !seen.aim.present) return wait;
    const DashModel dash(seen.player);
    std::optional<Intent> move = ToDoor(seen, grid, dash);
    if (!move && wait.threatTime < DEFEND_HORIZON) move = Defend(seen, grid, dash);
    if (!move) move = NearestAttack(seen, grid, dash);
    if (!move && CanDash(seen.player, EnemiesFight(seen) || !seen.bullets.empty() ? 1 : 0)) move = AlongPath(seen, grid, dash);
    if (!move) return wait;
    move->threatTime = wait.threatTime;
    return *move;
}

std::optional<Intent> Planner::Renew(const Intent& committed, const Observation& seen, const NavigationGrid& grid) {
    if (!seen.player.present || seen.levelEnded) return std::nullopt;
    const DashModel dash(seen.player);
    std::optional<Intent> renewed;
    switch (committed.goal) {
        case Intent::Goal::Exit: renewed = ToDoor(seen, grid, dash); break;
        case Intent::Goal::Defend: renewed = Defend(seen, grid, dash); break;
        case Intent::Goal::Path: renewed = AlongPath(seen, grid, dash); break;
        case Intent::Goal::Attack:
            for (const EnemyView& enemy : seen.enemies) {
                if (enemy.id == committed.enemy) renewed = Attack(seen, grid, dash, enemy);
            }
            break;
        case Intent::Goal::None:
        case Intent::Goal::Button: break;
    }
    if (renewed) renewed->threatTime = ThreatTime(seen, grid);
    return renewed;
}

}  // namespace Autoplay
