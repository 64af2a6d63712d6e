/*
 * Registers each tuning field under its name, with names for the enum values and a lower bound of
 * 0 for the numbers, so that an enemy's tuning can be authored as data.
 */
#include "Ingame/AI/AiData.h"

namespace Ingame::AI {

namespace {
// Before the registration, which reads it.
const std::vector<std::string> SIDE_NAMES{"Enemy", "Alie", "Player", "Neutral"};

}  // namespace

void AiData::DeclareFields(engine::FieldDeclarer<AiData>& fields) {
    // Behaviour
    fields.Add("enemyType", &AiData::enemyType).EnumNames({"ShootingEnemy"});
    fields.Add("actorSide", &AiData::actorSide).EnumNames(SIDE_NAMES);
    // The list starts empty; left so, IsHostileTo answers false for every side.
    fields.Add("hostileSides", &AiData::hostileSides).EnumNames(SIDE_NAMES);
    // Stats
    fields.Add("initialHp", &AiData::initialHp).Min(0);
    // Movement
    fields.Add("useGravity", &AiData::useGravity);
    // Patrol
    fields.Add("isLooped", &AiData::isLooped);
    fields.Add("speed", &AiData::speed).Min(0);
    // Combat
    fields.Add("bulletTemplate", &AiData::bulletTemplate);
    fields.Add("ignoreBarriers", &AiData::ignoreBarriers);
    fields.Add("meleeDamage", &AiData::meleeDamage).Min(0);
    fields.Add("pauseBetweenShots", &AiData::pauseBetweenShots).Min(0);
}

}  // namespace Ingame::AI
