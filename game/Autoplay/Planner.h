#pragma once
// Decides the bot's next move from what it sees. In order: the exit door when one dash gets
// there; a dash when a bullet (foreseen through a bounce) or a fighting enemy is about to reach
// the player (where the body stands when a lone bullet comes straight, so that the dash's
// invincibility sends it back; else into the bullet, through an enemy or away); a dash through
// an enemy within reach, touched already or not (a harmless one only with every charge in hand
// and none fighting: the charge is missed under fire); a dash along the
// way to the door (HopPlan), keeping a charge for defence while enemies fight and landing with
// the last never beside an enemy. No move ends in a bullet's way while the body settles.
// Nothing here draws a random number or reads a clock.
#include <limits>
#include <optional>

#include "Autoplay/Intent.h"
#include "Autoplay/Observation.h"

namespace Autoplay {

class DashModel;
struct LevelMap;

class Planner {
public:
    // A threat nearer than this (seconds of game time) is answered before anything else.
    static constexpr float DEFEND_HORIZON = 0.8f;
    // Bullets farther off than this in time are not looked at.
    static constexpr float THREAT_HORIZON = 1.5f;

    static Intent Plan(const Observation& seen, const LevelMap& map);

    // The single moves Plan chooses among, for a move under way to be aimed anew.
    static std::optional<Intent> ToDoor(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static std::optional<Intent> Attack(const Observation& seen, const LevelMap& map, const DashModel& dash, const EnemyView& enemy);
    // From the ground it keeps `reserve` charges, and sets off on a climb (to where it can't
    // stand) only with full charges; in the air it carries on with what it has.
    static std::optional<Intent> AlongPath(const Observation& seen, const LevelMap& map, const DashModel& dash, int reserve);
    // The same goal as `committed`, aimed for what is seen now; none when it no longer holds.
    static std::optional<Intent> Renew(const Intent& committed, const Observation& seen, const LevelMap& map);

    // The longest dash planned: a little short of what the model says one carries.
    static float PlannedReach(const DashModel& dash);
    // Seconds of game time until a bullet in flight or an enemy in combat reaches the player.
    static float ThreatTime(const Observation& seen, const LevelMap& map);
    // Whether an enemy that fights the player is in combat.
    static bool EnemiesFight(const Observation& seen);

private:
    // The bullet that reaches the player first, and when (seconds of game time); null for none.
    static const BulletView* ThreateningBullet(const Observation& seen, const LevelMap& map, float& hitTime);
    // When `bullet`, foreseen over its first `legs` flights between walls (through its bounces),
    // reaches the player (seconds of game time); infinite when it does not within THREAT_HORIZON.
    static float BulletHitTime(const Observation& seen, const LevelMap& map, const BulletView& bullet,
                               int legs = std::numeric_limits<int>::max());
    static std::optional<Intent> Defend(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static std::optional<Intent> NearestAttack(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static Intent DashTo(const Observation& seen, const DashModel& dash, engine::Vec3 target, Intent::Goal goal);
    static bool CanDash(const PlayerView& player, int spare);
    // Whether a body that ends a dash at `place` is out of the way of every bullet (of those that
    // come while it settles, when it keeps a charge to answer the others with): one landed in a
    // bullet's way has its invincibility run out as the bullet comes.
    static bool IsSafeLanding(const Observation& seen, const LevelMap& map, engine::Vec3 place);
};

}  // namespace Autoplay
