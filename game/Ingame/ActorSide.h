#pragma once

namespace Ingame {

// The side an actor fights on. The spelling of `Alie` is the game's own; content stores the names.
enum class ActorSide { Enemy = 0, Alie = 1, Player = 2, Neutral = 3 };

}  // namespace Ingame
