#pragma once
// Plays the sounds of what the player and the level flow announce: a dash, a cancelled dash, the
// entry into slow motion, a level won or lost. Sounds of other moments are played by their own
// code through SoundBank::Play.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace Ingame::Audio {

class GameSounds : public engine::Component {
protected:
    // At start, when the hub and the game controller exist whatever the order of creation.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDashPerformed(engine::Vec3 direction);
    void OnDashCancelled();
    void OnSlowMotionEnter();
    void OnLevelEnded(bool isVictory);

    engine::Connections _subscriptions;  // ended on destruction
};

}  // namespace Ingame::Audio
