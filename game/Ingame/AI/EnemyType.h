#pragma once

namespace Ingame::AI {

// Which state machine an enemy gets. Content stores the names.
enum class EnemyType { ShootingEnemy = 0 };

}  // namespace Ingame::AI
