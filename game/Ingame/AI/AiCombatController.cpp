/*
 * Runs an enemy's shooting and touch damage from one shared flag. Attack raises it and starts a
 * routine that waits, checks the level, the target and the line of fire, then fires; StopCombat
 * lowers it, and both the running routines and the touch handler read it. Start prepares the
 * bullet pool and the list of actors to ignore, which Fire hands to the bullets it launches.
 */
#include "Ingame/AI/AiCombatController.h"

#include <cmath>

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/Bullet.h"
#include "Ingame/PlayerStatsController.h"
#include "Support/GameController.h"
#include "Support/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ingame::AI {

const AiData* AiCombatController::Data() const { return _aiBehaviourController ? _aiBehaviourController->AiData() : nullptr; }

void AiCombatController::OnCreate() {
    _aiBehaviourController = GetComponent<AiBehaviourController>();
    const AiData* data = Data();
    const float pause = data ? data->PauseBetweenShots() : 0.0f;
    // A pause that is not a number would never run out; below 0 it means no pause at all.
    _pause = engine::WaitForSecondsObject(std::isfinite(pause) && pause > 0.0f ? pause : 0.0f);
}

void AiCombatController::OnEdit() {
    if (bulletPoolSize < 0) bulletPoolSize = 0;
}

void AiCombatController::OnStart() {
    _ignoreActorsForBullet.clear();
    // The enemy's own record goes in before the tuning is checked, so it is listed even without
    // tuning. Actors that register after this start are not added.
    if (_aiBehaviourController) _ignoreActorsForBullet.emplace_back(_aiBehaviourController->AiActorStats());
    const AiData* data = Data();
    if (!data) return;
    if (ActorManager* actors = ActorManager::Instance()) {
        for (const engine::Ref<ActorStats>& actor : actors->GetOppositeActors(data->HostileSides())) {
            _ignoreActorsForBullet.push_back(actor);
        }
    }
    Support::PoolManager* pool = Support::PoolManager::Instance();
    const engine::SceneObject* bulletTemplate = data->BulletTemplate();
    // The first enemy to start with a given template sets the pool's size; for later ones the pool
    // exists and their own bulletPoolSize has no effect.
    if (pool && bulletTemplate && !pool->HasPool(*bulletTemplate)) pool->CreatePool(*bulletTemplate, bulletPoolSize);
}

void AiCombatController::Attack(ActorStats* actorStats) {
    _isInCombat = true;
    StartRoutine(ShootingRoutine(actorStats));
}

void AiCombatController::StopCombat() { _isInCombat = false; }

engine::Routine AiCombatController::ShootingRoutine(engine::Ref<ActorStats> target) {
    // Waiting before the loop delays the first shot too: with a pause of 1 second and a clear
    // line, shots come about 1, 2 and 3 seconds after Attack.
    co_await _pause;
    while (_isInCombat) {
        if (LevelHasEnded()) {
            // A shot now could only reach the player behind the end screen.
            StopCombat();
            co_return;
        }
        const ActorStats* actor = target.Get();
        const AiData* data = Data();
        // A blocked shot is tried again on the next frame, not after a full pause, so the enemy
        // fires as soon as the line clears. Once the target is gone, the loop idles until combat
        // stops or the level ends.
        if (actor && data && (data->IgnoreBarriers() || HasLineOfFireTo(*actor))) {
            Fire(*actor);
            co_await _pause;
        } else {
            co_await engine::NextFrame{};
        }
    }
}

bool AiCombatController::LevelHasEnded() {
    const Support::GameController* game = Support::GameController::Instance();
    return game != nullptr && game->IsLevelEnded();
}

bool AiCombatController::HasLineOfFireTo(const ActorStats& target) const {
    const engine::Vec3 origin = GetTransform().Position();
    const engine::Vec3 direction = (target.GetTransform().Position() - origin).Normalized();
    // Standing on the target gives no direction to look along.
    if (direction == engine::Vec3::Zero()) return false;
    const std::optional<engine::RaycastHit> hit = engine::PhysicsWorld::Of(GetEngine()).Raycast(origin, direction);
    // Hitting nothing counts as blocked, and so does hitting a friend, although the bullet itself
    // would pass through.
    return hit && hit->transform == &target.GetTransform();
}

void AiCombatController::Fire(const ActorStats& target) {
    // The tuning is not tested here because ShootingRoutine has just done so; another caller must
    // do the same first.
    const engine::SceneObject* bulletTemplate = Data()->BulletTemplate();
    if (!bulletTemplate) return;
    const engine::Vec3 position = GetTransform().Position();
    Support::PoolManager* pool = Support::PoolManager::Instance();
    engine::SceneObject* bulletObject = pool && pool->HasPool(*bulletTemplate)
                                            ? pool->ReuseObject(*bulletTemplate, position, engine::Quat::Identity())
                                            : &GetEngine().Instantiate(*bulletTemplate, position, engine::Quat::Identity());
    if (!bulletObject) return;
    if (auto* bullet = bulletObject->GetComponent<Bullet>()) bullet->Launch(target.GetTransform(), _ignoreActorsForBullet);
    ++_shotsFired;
    Audio::SoundBank::Play(Audio::SoundNames::BULLET_FIRED);
}

void AiCombatController::OnTriggerEntry(engine::Collider& other) {
    if (!_isInCombat) return;
    const auto* hitBox = other.GetComponent<HitBox>();
    if (!hitBox) return;
    // Boxes attached to other actors fail this cast, so only the player is hurt.
    auto* player = dynamic_cast<PlayerStatsController*>(hitBox->AttachedActorStats());
    if (!player) return;
    if (const AiData* data = Data()) player->TakeDamage(data->MeleeDamage());
}

}  // namespace Ingame::AI
