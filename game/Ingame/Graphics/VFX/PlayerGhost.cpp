/*
 * Times an afterimage's visibility with a routine that waits and then deactivates the object,
 * started on each reuse or by Destroy.
 */
#include "Ingame/Graphics/VFX/PlayerGhost.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Guides.h"

namespace Ingame::Graphics::VFX {

namespace {
constexpr float GUIDE_RADIUS = 0.25f;
}

// A timer already running is not stopped, so the shortest wait wins: with 0.3 seconds left,
// Destroy(1) still hides it after 0.3.
void PlayerGhost::Destroy(float ttl) { StartRoutine(DeactivationDelayRoutine(ttl)); }

void PlayerGhost::OnObjectReuse() { StartRoutine(DeactivationDelayRoutine(timeToLive)); }

engine::Routine PlayerGhost::DeactivationDelayRoutine(float ttl) {
    co_await engine::WaitSeconds{ttl};
    // Deactivating ends every routine of the afterimage, this one included.
    GetSceneObject().SetActive(false);
}

void PlayerGhost::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(engine::ColorRGBA(0.6f, 0.6f, 1.0f, 1.0f), "afterimage of a dash");
    guides.DrawWireSphere(GetTransform().Position(), GUIDE_RADIUS);
}

}  // namespace Ingame::Graphics::VFX
