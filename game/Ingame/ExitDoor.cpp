/*
 * Turns its collider into a trigger at creation and reports a won level when an object carrying
 * the player's event hub enters.
 */
#include "Ingame/ExitDoor.h"

#include "Ingame/AI/OwnTrigger.h"
#include "Ingame/PlayerEventController.h"
#include "Support/GameController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Ingame {

void ExitDoor::OnCreate() { AI::MakeOwnColliderATrigger(*this); }

void ExitDoor::OnTriggerEntry(engine::Collider& other) {
    if (!other.GetComponent<PlayerEventController>()) return;
    // A character without a rigid body still ends the level; only the halt is skipped.
    if (auto* body = other.GetComponent<engine::RigidBody>()) body->SetVelocity(engine::Vec3::Zero());
    if (Support::GameController* game = Support::GameController::Instance()) game->EndLevel(true);
}

}  // namespace Ingame
