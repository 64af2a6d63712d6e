/*
 * Switches the character's trails between an idle and a dash arrangement and drops afterimages
 * while a dash lasts. OnStart sets the idle arrangement, creates the afterimage pool and
 * subscribes to the event hub. From then on the hub's dash events start and stop the spawning
 * routine, and both paths go through SwitchActiveTrails. Secondary trails are flipped from their
 * present state, so they depend on the arrangement OnStart gave them.
 */
#include "Ingame/Graphics/VFX/TrailController.h"

#include "Ingame/PlayerEventController.h"
#include "Support/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Guides.h"

namespace Ingame::Graphics::VFX {

void TrailController::OnStart() {
    if (primaryTrail) primaryTrail->SetEmitting(false);
    for (const auto& trail : secondaryTrails) {
        if (trail) trail->SetEmitting(true);
    }
    Support::PoolManager* pool = Support::PoolManager::Instance();
    if (pool && ghostTemplate) pool->CreatePool(*ghostTemplate.Get(), GHOST_POOL_SIZE);
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _connections += hub->OnDashPerformed.Subscribe(this, &TrailController::StartSpawningGhosts);
        _connections += hub->OnDashStop.Subscribe(this, &TrailController::StopSpawningGhosts);
    }
}

void TrailController::StartSpawningGhosts(engine::Vec3 direction) {
    (void)direction;
    StartRoutine(SpawnGhostsRoutine());
}

void TrailController::StopSpawningGhosts() {
    SwitchActiveTrails(false);
    // The spawning loop has no exit of its own; this call is what ends it when a dash stops.
    StopAllRoutines();
}

void TrailController::SwitchActiveTrails(bool primaryTrailEmittingValue) {
    if (primaryTrail) primaryTrail->SetEmitting(primaryTrailEmittingValue);
    for (const auto& trail : secondaryTrails) {
        if (trail) trail->SetEmitting(!trail->Emitting());
    }
}

engine::Routine TrailController::SpawnGhostsRoutine() {
    SwitchActiveTrails(true);
    // The afterimage comes before the wait, so even a very short dash leaves one. With a period of
    // 0.1, a dash of 0.15 seconds drops them at about 0 and 0.1.
    for (;;) {
        // Reached at each hand-out: the pool goes with its scene, and so does this routine.
        Support::PoolManager* pool = Support::PoolManager::Instance();
        if (pool && ghostTemplate) pool->ReuseObject(*ghostTemplate.Get(), GetTransform().Position());
        co_await engine::WaitSeconds{spawnPeriod};
    }
}

void TrailController::OnDrawGuides(engine::Guides& guides) {
    // The path the primary trail has laid: the dash, while its points last.
    if (!primaryTrail) return;
    guides.SetColor(engine::ColorRGBA(0.2f, 0.8f, 1.0f, 1.0f), "dash trail: the path it has laid");
    const auto& points = primaryTrail->Points();
    // Starting at 1 pairs each point with the one before it; an empty or single-point trail draws
    // nothing.
    for (std::size_t i = 1; i < points.size(); ++i) guides.DrawLine(points[i - 1].position, points[i].position);
}

}  // namespace Ingame::Graphics::VFX
