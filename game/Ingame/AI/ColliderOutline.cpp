/*
 * Picks the outline by the collider's concrete type, tested with dynamic_cast: sphere, then mesh,
 * then the bounds as the fallback.
 */
#include "Ingame/AI/ColliderOutline.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Guides.h"

namespace Ingame::AI {

void DrawColliderOutline(engine::Guides& guides, const engine::Collider& collider, engine::Vec3 position) {
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        guides.DrawWireSphere(position, sphere->Radius());
    } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        // The vertices are already in world space, so `position` is not added.
        guides.DrawWireMesh(mesh->WorldVertices(), mesh->Triangles());
    } else {
        const engine::Bounds bounds = collider.Bounds();
        guides.DrawWireBox(bounds.center, bounds.Size());
    }
}

}  // namespace Ingame::AI
