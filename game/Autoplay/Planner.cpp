#include "Autoplay/Planner.h"

#include <algorithm>
#include <cmath>

#include "Autoplay/DashModel.h"
#include "Autoplay/LevelMap.h"

namespace Autoplay {

namespace {

// Room around the player that a bullet's path is counted against: a near miss is a hit.
constexpr float THREAT_MARGIN = 0.35f;
// An enemy in combat this close (between the surfaces) and closing in is about to touch the
// player; nearer than the second, it touches it now.
constexpr float MELEE_MARGIN = 1.0f;
constexpr float TOUCHING = 0.1f;
// Seconds from the choice of an attack to the dash's arrival: the enemy is led by its motion.
constexpr float LEAD_TIME = 0.2f;
// Past an enemy's hit volume, so that the dash does not end within its touch.
constexpr float OVERSHOOT = 0.5f;
// Into the door, past the point aimed at.
constexpr float DOOR_OVERSHOOT = 0.3f;
// A dash is planned a little short of what it carries, for what the model leaves out.
constexpr float REACH_SHARE = 0.95f;
// A step shorter than this along the way is no progress.
constexpr float SHORTEST_STEP = 0.5f;
constexpr float DODGE_LENGTH = 3.0f;
// A dash into a bullet is this long at most: it meets the bullet while it lasts.
constexpr float MEET_LENGTH = 1.5f;
// Places around an enemy tried for a dash that ends within its hit volume: this share of the
// volume's half size from its centre, in turns of this angle from the near side.
constexpr float SIDE_SHARE = 0.8f;
constexpr float SIDE_STEP_RADIANS = 0.5235988f;
constexpr int SIDE_TURNS = 6;
// How near an enemy that fights the player a hop with the last charge may end.
constexpr float LAST_CHARGE_DISTANCE = 4.0f;
// Seconds of game time, after the first bullet's, within which a dash where the body stands
// meets the others too: a little less than a dash lasts.
constexpr float PARRY_SPAN = 0.1f;
// Seconds from a release by which the body has landed and come to rest.
constexpr float SETTLING_TIME = 0.3f;
// A body slower than this (units per second) is at rest; one moving is looked ahead this long
// (seconds) for a wall it would meet, nearer than this past its radius.
constexpr float AT_REST = 0.1f;
constexpr float PARRY_LOOKAHEAD = 0.3f;
constexpr float CONTACT_MARGIN = 0.05f;
// Charges as the way is planned when dashes spend none.
constexpr int HELD_WITHOUT_CHARGES = 4;

engine::Vec3 InPlane(engine::Vec3 v, float depth) { return {v.x, v.y, depth}; }

}  // namespace

bool Planner::EnemiesFight(const Observation& seen) {
    return std::any_of(seen.enemies.begin(), seen.enemies.end(), [](const EnemyView& e) { return e.hostile && e.inCombat; });
}

float Planner::PlannedReach(const DashModel& dash) { return dash.Reach() * REACH_SHARE; }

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

bool Planner::IsSafeLanding(const Observation& seen, const LevelMap& map, engine::Vec3 place) {
    const PlayerView& player = seen.player;
    // With a charge left after the dash, a bullet that comes once the body has settled is
    // answered where it lands; one that comes as it lands finds it still moving.
    const float horizon = CanDash(player, 1) ? SETTLING_TIME : THREAT_HORIZON;
    for (const BulletView& bullet : seen.bullets) {
        const float reach = player.radius + bullet.radius + THREAT_MARGIN;
        const engine::Vec3 offset = InPlane(bullet.position, place.z) - place;
        const float speedSquared = bullet.velocity.SqrMagnitude();
        if (speedSquared < 1e-6f) continue;
        const float nearestAt = std::clamp(-engine::Vec3::Dot(offset, bullet.velocity) / speedSquared, 0.0f, horizon);
        const engine::Vec3 nearest = bullet.position + bullet.velocity * nearestAt;
        if ((InPlane(nearest, place.z) - place).Magnitude() > reach) continue;
        if (map.grid.IsLineOpen(bullet.position, nearest, bullet.radius)) return false;
    }
    return true;
}

float Planner::BulletHitTime(const Observation& seen, const LevelMap& map, const BulletView& bullet, int legs) {
    const PlayerView& player = seen.player;
    const float reach = player.radius + bullet.radius + THREAT_MARGIN;
    float hitTime = std::numeric_limits<float>::infinity();
    // Its flight leg by leg: straight on to a wall, then, with a bounce left, straight away
    // from it.
    engine::Vec3 start = bullet.position;
    engine::Vec3 velocity = bullet.velocity;
    float elapsed = 0.0f;
    for (int leg = 0; leg <= bullet.bouncesLeft && leg < legs && elapsed < THREAT_HORIZON; ++leg) {
        const float legTime = THREAT_HORIZON - elapsed;
        const std::optional<float> wall = map.grid.WallAlong(start, start + velocity * legTime, bullet.radius);
        const float flight = wall ? *wall * legTime : legTime;
        // The player as it moves now, and as it would stand: a landing stops it at once.
        for (const engine::Vec3 playerVelocity : {player.velocity, engine::Vec3::Zero()}) {
            const engine::Vec3 offset = start - (player.position + playerVelocity * elapsed);
            const engine::Vec3 closing = velocity - playerVelocity;
            const float closingSquared = closing.SqrMagnitude();
            if (closingSquared < 1e-6f) continue;
            const float nearestAt = -engine::Vec3::Dot(offset, closing) / closingSquared;
            if (nearestAt < 0.0f) continue;  // moving apart
            const float missSquared = (offset + closing * nearestAt).SqrMagnitude();
            if (missSquared > reach * reach) continue;
            const float hitAt = std::max(0.0f, nearestAt - std::sqrt(reach * reach - missSquared) / std::sqrt(closingSquared));
            if (hitAt > flight) continue;
            hitTime = std::min(hitTime, elapsed + hitAt);
        }
        if (!wall) break;
        start = start + velocity * flight;
        velocity = map.grid.AwayFromWall(start) * velocity.Magnitude();
        elapsed += flight;
        if (velocity.SqrMagnitude() == 0.0f) break;
    }
    return hitTime;
}

const BulletView* Planner::ThreateningBullet(const Observation& seen, const LevelMap& map, float& hitTime) {
    const BulletView* soonestBullet = nullptr;
    hitTime = std::numeric_limits<float>::infinity();
    for (const BulletView& bullet : seen.bullets) {
        const float at = BulletHitTime(seen, map, bullet);
        if (at < hitTime) {
            hitTime = at;
            soonestBullet = &bullet;
        }
    }
    return soonestBullet;
}

float Planner::ThreatTime(const Observation& seen, const LevelMap& map) {
    const PlayerView& player = seen.player;
    float soonest = 0.0f;
    ThreateningBullet(seen, map, soonest);
    for (const EnemyView& enemy : seen.enemies) {
        if (!enemy.hostile || !enemy.inCombat) continue;
        // Its touch hurts at the moment it begins: one already touching has had its chance.
        const float gap = enemy.meleeGap;
        if (gap <= 0.0f || gap >= MELEE_MARGIN || !map.grid.IsLineOpen(enemy.hitCenter, player.position, 0.0f)) continue;
        const engine::Vec3 away = InPlane(player.position - enemy.hitCenter, 0.0f).Normalized();
        const float closing = engine::Vec3::Dot(enemy.velocity - player.velocity, away);
        if (gap < TOUCHING) {
            soonest = 0.0f;
        } else if (closing > 0.0f) {
            soonest = std::min(soonest, gap / closing);
        }
    }
    return soonest;
}

std::optional<Intent> Planner::ToDoor(const Observation& seen, const LevelMap& map, const DashModel& dash) {
    const engine::Vec3 from = seen.player.position;
    if (!CanDash(seen.player, 0)) return std::nullopt;
    std::optional<engine::Vec3> best;
    float bestDistance = 0.0f;
    for (const DoorView& door : seen.doors) {
        const std::optional<engine::Vec3> inside =
            map.grid.IsBuilt() ? map.grid.PointInDoor(door) : std::optional(InPlane(door.center, from.z));
        if (!inside) continue;
        const float distance = engine::Vec3::Distance(*inside, from);
        if (distance > PlannedReach(dash) || !map.grid.IsPathClear(from, *inside)) continue;
        if (!best || distance < bestDistance) {
            best = inside;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    const engine::Vec3 direction = (*best - from).Normalized();
    return DashTo(seen, dash, *best + direction * DOOR_OVERSHOOT, Intent::Goal::Exit);
}

std::optional<Intent> Planner::Attack(const Observation& seen, const LevelMap& map, const DashModel& dash, const EnemyView& enemy) {
    const PlayerView& player = seen.player;
    if (!enemy.hittable || !CanDash(player, 0)) return std::nullopt;
    // Out of the plane the dash moves in, it can't be touched.
    if (std::abs(enemy.hitCenter.z - player.position.z) > enemy.hitExtents.z + player.radius) return std::nullopt;
    // Where it will be when the dash gets there.
    const engine::Vec3 center = InPlane(enemy.hitCenter + enemy.velocity * LEAD_TIME, player.position.z);
    const engine::Vec3 toEnemy = center - player.position;
    const float distance = toEnemy.Magnitude();
    if (distance < 1e-3f) return std::nullopt;
    const engine::Vec3 direction = toEnemy * (1.0f / distance);
    const engine::Vec3 extents = enemy.hitExtents;
    const float across = std::abs(direction.x) * extents.x + std::abs(direction.y) * extents.y;
    const auto attackAt = [&](engine::Vec3 target) -> std::optional<Intent> {
        if (engine::Vec3::Distance(player.position, target) > PlannedReach(dash) || !map.grid.IsPathClear(player.position, target) ||
            !IsSafeLanding(seen, map, target)) {
            return std::nullopt;
        }
        Intent intent = DashTo(seen, dash, target, Intent::Goal::Attack);
        intent.enemy = enemy.id;
        return intent;
    };
    // Right through it when there is room beyond; else into it as far as the walls allow.
    for (const float past : {across + player.radius + OVERSHOOT, 0.0f, -across}) {
        if (std::optional<Intent> attack = attackAt(center + direction * past)) return attack;
    }
    // Else to a side of it that is open (over a ledge's edge, say), still within its hit volume,
    // nearest the straight way first.
    for (int turn = 1; turn <= SIDE_TURNS; ++turn) {
        for (const float sign : {1.0f, -1.0f}) {
            const float angle = sign * static_cast<float>(turn) * SIDE_STEP_RADIANS;
            const float x = -(direction.x * std::cos(angle) - direction.y * std::sin(angle));
            const float y = -(direction.x * std::sin(angle) + direction.y * std::cos(angle));
            const engine::Vec3 side{x * extents.x * SIDE_SHARE, y * extents.y * SIDE_SHARE, 0.0f};
            if (std::optional<Intent> attack = attackAt(center + side)) return attack;
        }
    }
    return std::nullopt;
}

std::optional<Intent> Planner::NearestAttack(const Observation& seen, const LevelMap& map, const DashModel& dash) {
    std::optional<Intent> best;
    float bestScore = 0.0f;
    // A harmless one neither hurts nor blocks, and a charge spent on it is missed when the
    // others fight: only with every charge in hand and none fighting.
    const bool spareForHarmless = !EnemiesFight(seen) && (!seen.player.chargesUsed || seen.player.charges >= seen.player.maxCharges);
    for (const EnemyView& enemy : seen.enemies) {
        if (!enemy.hostile && !spareForHarmless) continue;
        std::optional<Intent> attack = Attack(seen, map, dash, enemy);
        if (!attack) continue;
        // Those already shooting first, then the others that fight, then the nearest of the rest.
        const float rank = enemy.hostile ? (enemy.inCombat ? 0.0f : 1000.0f) : 2000.0f;
        const float score = engine::Vec3::Distance(enemy.position, seen.player.position) + rank;
        if (!best || score < bestScore) {
            best = attack;
            bestScore = score;
        }
    }
    return best;
}

std::optional<Intent> Planner::AlongPath(const Observation& seen, const LevelMap& map, const DashModel& dash, int reserve) {
    const PlayerView& player = seen.player;
    const engine::Vec3 from = player.position;
    std::optional<engine::Vec3> waypoint;
    int place = -1;
    if (map.hops.IsBuilt()) {
        // It keeps its reserve, and over a floor it may wait there for charges (a body still
        // sliding or about to land is as good as standing). In the air it goes on with what it
        // has, but for the last charge while enemies fight: a fall is slower than a bullet.
        const bool standing = map.grid.IsStandable(from);
        const int full = player.chargesUsed ? player.maxCharges : HELD_WITHOUT_CHARGES;
        const int held = player.chargesUsed ? player.charges : HELD_WITHOUT_CHARGES;
        const int spare = standing || held <= reserve ? reserve : 0;
        const std::optional<HopPlan::Step> step = map.hops.Next(map.grid, from, held - spare, standing, full - spare);
        if (step && !step->wait) {
            waypoint = step->to;
            place = step->place;
        }
    } else if (!seen.doors.empty() && CanDash(player, reserve)) {
        // No walls to plan around: straight at the door.
        const engine::Vec3 toDoor = InPlane(seen.doors.front().center, from.z) - from;
        waypoint = from + toDoor.Normalized() * std::min(toDoor.Magnitude(), PlannedReach(dash));
    }
    if (!waypoint || engine::Vec3::Distance(*waypoint, from) < SHORTEST_STEP || !IsSafeLanding(seen, map, *waypoint)) return std::nullopt;
    // The last charge spent on the way, the body lands with nothing to answer an enemy with:
    // not beside one.
    if (!CanDash(player, 1) && std::any_of(seen.enemies.begin(), seen.enemies.end(), [&](const EnemyView& e) {
            return e.hostile && engine::Vec3::Distance(InPlane(e.position, from.z), *waypoint) < LAST_CHARGE_DISTANCE;
        })) {
        return std::nullopt;
    }
    Intent intent = DashTo(seen, dash, *waypoint, Intent::Goal::Path);
    intent.place = place;
    return intent;
}

std::optional<Intent> Planner::Defend(const Observation& seen, const LevelMap& map, const DashModel& dash) {
    if (!CanDash(seen.player, 0)) return std::nullopt;
    const engine::Vec3 from = seen.player.position;
    float hitTime = 0.0f;
    const BulletView* bullet = ThreateningBullet(seen, map, hitTime);
    // Against a bullet, a dash where the body is (to the aim point's rest) meets it while it
    // lasts and leaves the body where it was: the bullet goes back at its shooter. Not when
    // another comes after the dash is over, nor against an enemy's touch (its hit volume is met
    // before its body, so it is dashed through instead).
    const bool onlyThatBullet = std::all_of(seen.bullets.begin(), seen.bullets.end(), [&](const BulletView& other) {
        const float at = BulletHitTime(seen, map, other);
        return !std::isfinite(at) || at <= hitTime + PARRY_SPAN;
    });
    // A bounce is foreseen roughly (one head on goes anywhere): only a bullet coming straight is
    // waited for where the body stands.
    const bool straight = bullet && std::isfinite(BulletHitTime(seen, map, *bullet, 1));
    // A contact that begins ends a dash: a body about to land or meet a wall would have none left
    // when the bullet comes. One at rest, or clear in the air, keeps it.
    const PlayerView& player = seen.player;
    const bool settled =
        player.velocity.Magnitude() < AT_REST ||
        !map.grid.WallAlong(player.position, player.position + player.velocity * PARRY_LOOKAHEAD, player.radius + CONTACT_MARGIN);
    if (bullet && straight && onlyThatBullet && settled && hitTime <= ThreatTime(seen, map) && seen.aim.restKnown) {
        Intent parry;
        parry.kind = Intent::Kind::Dash;
        parry.goal = Intent::Goal::Defend;
        parry.aimPoint = seen.aim.rest;
        return parry;
    }
    std::optional<Intent> move;
    if (bullet) {
        // Into the bullet: it meets the dash's invincibility and goes back at its shooter.
        const engine::Vec3 toBullet = InPlane(bullet->position, from.z) - from;
        const engine::Vec3 meet = from + toBullet.Normalized() * std::min(MEET_LENGTH, toBullet.Magnitude());
        if (map.grid.IsPathClear(from, meet)) move = DashTo(seen, dash, meet, Intent::Goal::Defend);
    }
    if (!move) move = NearestAttack(seen, map, dash);
    if (!move) move = AlongPath(seen, map, dash, 0);
    if (!move) {
        // Anywhere open, across the bullet's way first, else up, as a fall back down is slow.
        const float s = 0.70710678f;
        const engine::Vec3 across = bullet ? engine::Vec3{-bullet->velocity.y, bullet->velocity.x, 0}.Normalized() : engine::Vec3{0, 1, 0};
        for (const engine::Vec3 direction :
             {across, across * -1.0f, engine::Vec3{0, 1, 0}, engine::Vec3{-s, s, 0}, engine::Vec3{s, s, 0}, engine::Vec3{-1, 0, 0},
              engine::Vec3{1, 0, 0}, engine::Vec3{-s, -s, 0}, engine::Vec3{s, -s, 0}}) {
            if (!map.grid.IsPathClear(from, from + direction * DODGE_LENGTH)) continue;
            move = DashTo(seen, dash, from + direction * DODGE_LENGTH, Intent::Goal::Defend);
            break;
        }
    }
    if (move) move->goal = Intent::Goal::Defend;
    return move;
}

Intent Planner::Plan(const Observation& seen, const LevelMap& map) {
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
    wait.threatTime = ThreatTime(seen, map);
    if (seen.player.dashing || !seen.aim.present) return wait;
    const DashModel dash(seen.player);
    std::optional<Intent> move = ToDoor(seen, map, dash);
    if (!move && wait.threatTime < DEFEND_HORIZON) move = Defend(seen, map, dash);
    if (!move) move = NearestAttack(seen, map, dash);
    if (!move) move = AlongPath(seen, map, dash, EnemiesFight(seen) || !seen.bullets.empty() ? 1 : 0);
    if (!move) return wait;
    move->threatTime = wait.threatTime;
    return *move;
}

std::optional<Intent> Planner::Renew(const Intent& committed, const Observation& seen, const LevelMap& map) {
    if (!seen.player.present || seen.levelEnded) return std::nullopt;
    const DashModel dash(seen.player);
    std::optional<Intent> renewed;
    switch (committed.goal) {
        case Intent::Goal::Exit: renewed = ToDoor(seen, map, dash); break;
        case Intent::Goal::Defend: renewed = Defend(seen, map, dash); break;
        case Intent::Goal::Path: renewed = AlongPath(seen, map, dash, 0); break;
        case Intent::Goal::Attack:
            for (const EnemyView& enemy : seen.enemies) {
                if (enemy.id == committed.enemy) renewed = Attack(seen, map, dash, enemy);
            }
            break;
        case Intent::Goal::None:
        case Intent::Goal::Button: break;
    }
    if (renewed) renewed->threatTime = ThreatTime(seen, map);
    return renewed;
}

}  // namespace Autoplay
