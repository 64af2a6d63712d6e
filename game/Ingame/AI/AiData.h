#pragma once
// An enemy's tuning: its kind, side and hostile sides, hit points, movement, patrol and combat.
// Authored; nothing writes it at run time. No number may be below 0.
#include <algorithm>
#include <vector>

#include "Ingame/AI/EnemyType.h"
#include "Ingame/ActorSide.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class AiData : public engine::DataAsset {
public:
    static void DeclareFields(engine::FieldDeclarer<AiData>& fields);

    // Behaviour
    AI::EnemyType EnemyType() const { return enemyType; }
    // The side the enemy registers under.
    Ingame::ActorSide ActorSide() const { return actorSide; }
    // Sides whose actors the enemy treats as enemies; every other side's actors are its friends.
    const std::vector<Ingame::ActorSide>& HostileSides() const { return hostileSides; }
    bool IsHostileTo(Ingame::ActorSide side) const {
        return std::find(hostileSides.begin(), hostileSides.end(), side) != hostileSides.end();
    }
    // Stats: hit points at creation and the upper bound for healing.
    float InitialHp() const { return initialHp; }
    // Movement: whether movement adds the world gravity and whether a point counts as reached by
    // its horizontal distance only.
    bool UseGravity() const { return useGravity; }
    // Patrol
    bool IsLooped() const { return isLooped; }
    // Units per second while walking to patrol points.
    float Speed() const { return speed; }
    // Combat: the bullet fired at the target; null when not set.
    engine::SceneObject* BulletTemplate() const { return bulletTemplate.Get(); }
    // True: shoot whenever in combat; false: only when a ray from the enemy first hits the target.
    bool IgnoreBarriers() const { return ignoreBarriers; }
    // Damage dealt to the player by touch while in combat.
    float MeleeDamage() const { return meleeDamage; }
    // Seconds of scaled game time before the first shot and after every shot.
    float PauseBetweenShots() const { return pauseBetweenShots; }

private:
    AI::EnemyType enemyType = AI::EnemyType::ShootingEnemy;
    Ingame::ActorSide actorSide = Ingame::ActorSide::Enemy;
    std::vector<Ingame::ActorSide> hostileSides;
    float initialHp = 1.0f;
    bool useGravity = false;
    bool isLooped = false;
    float speed = 10.0f;
    engine::TemplateRef bulletTemplate;
    bool ignoreBarriers = true;
    float meleeDamage = 5.0f;
    float pauseBetweenShots = 1.0f;
};

}  // namespace Ingame::AI
