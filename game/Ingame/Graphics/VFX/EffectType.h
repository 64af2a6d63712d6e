#pragma once
// The occasions on which an enemy shows an effect.
namespace Ingame::Graphics::VFX {

enum class EffectType {
    Destruction = 0,  // the enemy dies
    Detection = 1,    // the enemy spots the player
};

}  // namespace Ingame::Graphics::VFX
