#pragma once
// The dash's look on the player's character: during a dash the primary trail emits and
// afterimages are dropped at the controller's position every spawnPeriod seconds; outside a dash
// the secondary trails show instead. Afterimages come from a pool of seven copies of ghostTemplate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"

namespace Ingame::Graphics::VFX {

class TrailController : public engine::Component {
public:
    static constexpr int GHOST_POOL_SIZE = 7;

    static void DeclareFields(engine::FieldDeclarer<TrailController>& fields) {
        fields.Add("spawnPeriod", &TrailController::spawnPeriod).Min(0);
        fields.Add("ghostTemplate", &TrailController::ghostTemplate).Required();
        fields.Add("primaryTrail", &TrailController::primaryTrail).Required();
        fields.Add("secondaryTrails", &TrailController::secondaryTrails);
    }

    // A dash began (the direction is not used): the dash arrangement, and afterimages from now on.
    // A spawning already running goes on beside the new one.
    void StartSpawningGhosts(engine::Vec3 direction);
    // The dash ended: the idle arrangement, and no more afterimages.
    void StopSpawningGhosts();

protected:
    void OnStart() override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    // The primary trail's emission is set; every secondary one is flipped, whatever the argument.
    void SwitchActiveTrails(bool primaryTrailEmittingValue);
    engine::Routine SpawnGhostsRoutine();

    float spawnPeriod = 0.1f;  // seconds of scaled game time between two afterimages
    engine::TemplateRef ghostTemplate;
    engine::Ref<engine::TrailRenderer> primaryTrail;
    std::vector<engine::Ref<engine::TrailRenderer>> secondaryTrails;
    engine::Connections _connections;
};

}  // namespace Ingame::Graphics::VFX
