/*
 * Enters the module's component types in the registry it is given, each under a fixed string name.
 * The names are written out rather than derived from the classes, so renaming a C++ class leaves
 * its registered name unchanged.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Add<BoxCollider>("Engine.Physics.BoxCollider");
    types.Add<CapsuleCollider>("Engine.Physics.CapsuleCollider");
    types.Add<CharacterController>("Engine.Physics.CharacterController");
    types.Add<MeshCollider>("Engine.Physics.MeshCollider");
    types.Add<RigidBody>("Engine.Physics.RigidBody");
    types.Add<SphereCollider>("Engine.Physics.SphereCollider");
}

}  // namespace engine
