/*
 * Connects gameplay events to named sounds in the sound bank. Subscriptions are made at start and
 * share one connection set, which is cleared on destruction so that no event calls a destroyed
 * component. The handlers keep no state and ignore whether the sound could be played.
 */
#include "Ingame/Audio/GameSounds.h"

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Ingame/PlayerEventController.h"
#include "Support/GameController.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Audio {

void GameSounds::OnStart() {
    // The hub and the game controller are tested separately, so if one is absent the other's
    // sounds still play.
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnDashPerformed.Subscribe(this, &GameSounds::OnDashPerformed);
        _subscriptions += hub->OnDashCancelled.Subscribe(this, &GameSounds::OnDashCancelled);
        _subscriptions += hub->OnSlowMotionEnter.Subscribe(this, &GameSounds::OnSlowMotionEnter);
    }
    if (Support::GameController* game = Support::GameController::Instance()) {
        _subscriptions += game->OnLevelEnded.Subscribe(this, &GameSounds::OnLevelEnded);
    }
}

void GameSounds::OnDestroy() { _subscriptions.Clear(); }

void GameSounds::OnDashPerformed(engine::Vec3) { SoundBank::Play(SoundNames::DASH); }

void GameSounds::OnDashCancelled() { SoundBank::Play(SoundNames::DASH_CANCELLED); }

void GameSounds::OnSlowMotionEnter() { SoundBank::Play(SoundNames::SLOW_MOTION_ENTER); }

// The flag picks between two sounds, so each level end asks for exactly one.
void GameSounds::OnLevelEnded(bool isVictory) { SoundBank::Play(isVictory ? SoundNames::LEVEL_WON : SoundNames::LEVEL_LOST); }

}  // namespace Ingame::Audio
