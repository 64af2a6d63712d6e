#pragma once
// The player's event hub: the scene singleton through which everything else reaches the player.
// It holds the player's companion components, and it carries the six player events, which the
// player's parts raise through its operations.
#include "Support/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

class PlayerData;

namespace Ingame {

class PlayerStatsController;
class PlayerMovementController;
class PlayerAnimationController;

class PlayerEventController : public Support::MonoSingleton<PlayerEventController> {
public:
    // A dash has started; the dash direction in world space, of unit length (zero for a dash of
    // zero length).
    engine::Event<PlayerEventController, engine::Vec3> OnDashPerformed;
    // The aim point has moved; its new world position.
    engine::Event<PlayerEventController, engine::Vec3> OnAim;
    engine::Event<PlayerEventController> OnDashStop;
    // A release did not start a dash (no aim point, or no dash possible).
    engine::Event<PlayerEventController> OnDashCancelled;
    engine::Event<PlayerEventController> OnSlowMotionEnter;
    // Slow motion has ended or has been reset.
    engine::Event<PlayerEventController> OnSlowMotionExit;

    // The companions on the hub's own object, found on creation; null when missing.
    PlayerStatsController* StatsController() const { return _statsController.Get(); }
    PlayerMovementController* MovementController() const { return _movementController.Get(); }
    PlayerAnimationController* AnimationController() const { return _animationController.Get(); }
    // The player's tuning, through the stats controller (the one holder of the asset); null when
    // either is missing.
    const PlayerData* Data() const;

    // A selection haptic, before any subscriber runs (also without subscribers), then OnDashPerformed.
    void PerformDash(engine::Vec3 dashingDirection);
    void Aim(engine::Vec3 aimPos) { OnAim.Raise(aimPos); }
    void StopDash() { OnDashStop.Raise(); }
    void CancelDash() { OnDashCancelled.Raise(); }
    void EnterSlowMotion() { OnSlowMotionEnter.Raise(); }
    void ExitSlowMotion() { OnSlowMotionExit.Raise(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<PlayerStatsController> _statsController;
    engine::Ref<PlayerMovementController> _movementController;
    engine::Ref<PlayerAnimationController> _animationController;
};

}  // namespace Ingame
