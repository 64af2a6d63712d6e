#pragma once
// Decides the bot's next move from what it sees. In order: the exit door when one dash gets
// there; a dash when a bullet or a fighting enemy is about to reach the player (through the
// enemy, or away from the bullet: the dash's invincibility sends a bullet back either way);
// a dash through an enemy within reach (a harmless one too: its body stops a dash); a dash along the way to the door, keeping a charge for
// defence while enemies fight. Nothing here draws a random number or reads a clock.
#include <optional>

#include "Autoplay/Intent.h"
#include "Autoplay/Observation.h"

namespace Autoplay {

class DashModel;
struct LevelMap;

class Planner {
public:
    // A threat nearer than this (seconds of game time) is answered before anything else.
    static constexpr float DEFEND_HORIZON = 0.45f;
    // Bullets farther off than this in time are not looked at.
    static constexpr float THREAT_HORIZON = 1.5f;

    static Intent Plan(const Observation& seen, const LevelMap& map);

    // The single moves Plan chooses among, for a move under way to be aimed anew.
    static std::optional<Intent> ToDoor(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static std::optional<Intent> Attack(const Observation& seen, const LevelMap& map, const DashModel& dash,
                                        const EnemyView& enemy);
    // From the ground it keeps `reserve` charges, and sets off on a climb (to where it can't
    // stand) only with full charges; in the air it carries on with what it has.
    static std::optional<Intent> AlongPath(const Observation& seen, const LevelMap& map, const DashModel& dash, int reserve);
    // The same goal as `committed`, aimed for what is seen now; none when it no longer holds.
    static std::optional<Intent> Renew(const Intent& committed, const Observation& seen, const LevelMap& map);

    // The longest dash planned: a little short of what the model says one carries.
    static float PlannedReach(const DashModel& dash);
    // Seconds of game time until a bullet in flight or an enemy in combat reaches the player.
    static float ThreatTime(const Observation& seen, const LevelMap& map);

private:
    static std::optional<Intent> Defend(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static std::optional<Intent> NearestAttack(const Observation& seen, const LevelMap& map, const DashModel& dash);
    static Intent DashTo(const Observation& seen, const DashModel& dash, engine::Vec3 target, Intent::Goal goal);
    static bool CanDash(const PlayerView& player, int spare);
    // Whether a body that ends a dash at `place` is out of the way of every bullet, or keeps a
    // charge to answer one with.
    static bool IsSafeLanding(const Observation& seen, const LevelMap& map, engine::Vec3 place);
};

}  // namespace Autoplay
