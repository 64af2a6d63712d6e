#pragma once
// What the world keeps for each collider and body it holds, and how a Bullet object leads back
// to them. Records live in the world's lists (owned there, never moved in memory while held);
// Bullet objects point at their record through their user pointer.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {
class Transform;
class RigidBody;
}  // namespace engine

namespace engine::internal {

// What a Bullet collision object stands for (its user index; the user pointer is the record).
constexpr int STANDALONE_COLLIDER = 1;  // one collider: static, a trigger, or a character controller
constexpr int BODY = 2;                 // a rigid body, with the solid colliders that move with it

// What the pair filter needs of a Bullet object, kept in its second user index so that most
// pairs are settled without reaching the record.
constexpr int PAIR_TRIGGER = 1;   // a trigger collider
constexpr int PAIR_MOVING = 2;    // has a body or is a character controller
constexpr int PAIR_DYNAMIC = 4;   // a dynamic body
constexpr int PAIR_HAS_BODY = 8;  // a body, or a collider that moves with one

// Row `layer`: the layers that `layer` collides with.
using LayerMasks = std::array<unsigned, Layers::COUNT>;

inline unsigned LayerBit(int layer) { return layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u; }

// The layers that `layer` collides with; none for a number outside 0..31.
inline unsigned MaskOf(const LayerMasks& masks, int layer) {
    return layer >= 0 && layer < Layers::COUNT ? masks[static_cast<std::size_t>(layer)] : 0u;
}

inline bool LayersCollide(const LayerMasks& masks, int a, int b) { return (MaskOf(masks, a) & LayerBit(b)) != 0; }

// The layers that any of `layerBits` collides with.
unsigned MaskOfLayers(const LayerMasks& masks, unsigned layerBits);

// One key per pair of colliders, whichever comes first: the smaller instance id in the high half.
inline std::uint64_t PairKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

struct BodyRecord;

// Fields are laid out hot first: a step reads the first cache line of every record, and the
// rest only when something changed.
struct alignas(64) ColliderRecord {
    const Transform* transform = nullptr;      // the collider's own (it keeps it for life)
    std::uint64_t stamp = 0;                   // its transform's change stamp when last followed
    const SceneObject* sceneObject = nullptr;  // the collider's own
    Collider* collider = nullptr;              // never null; the record goes with the collider
    BodyRecord* body = nullptr;                // the body it moves with; null when static
    int layer = 0;
    int id = 0;  // the collider's instance id: pair keys
    bool isController = false;
    bool trigger = false;
    // Its own collision object; null for a solid collider of a body, which is part of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    // The object it had before, out of Bullet's world: made anew in place when it needs one again,
    // so that a collider enabled again (a pooled bullet) allocates nothing.
    std::unique_ptr<btCollisionObject> spareObject;
    Ref<Collider> self;                 // tells whether a record kept for a disabled collider is still wanted
    ColliderGeometry geometry;          // as last built or followed (its pose and size: the second line)
    const LayerMasks* masks = nullptr;  // the world's collision matrix (Bullet's child-pair hook reads it)
    // Every transform above it when last resolved, nearest first, to notice re-parenting anywhere
    // above (a branch moved under a body keeps its own parent and root). Only compared, never read.
    std::vector<const Transform*> ancestors;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;  // a non-convex mesh: the arrays its shape reads
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    int childIndex = -1;                                 // in the body's compound shape
    btTransform localPose = btTransform::getIdentity();  // on the body

    bool InBodyShape() const { return body != nullptr && !trigger; }
    bool Moving() const;  // has a body or is a character controller
};

struct alignas(64) BodyRecord {
    const Transform* transform = nullptr;  // the body's own (it keeps it for life)
    std::uint64_t stamp = 0;               // its transform's change stamp when last followed
    std::uint32_t followPass = 0;          // the world's follow pass that last took it in
    bool inWorld = false;                  // Bullet simulates it (it has solids, or is dynamic)
    bool kinematic = false;
    bool dirty = false;      // listed for rebuilding before the next use
    Vec3 position;           // pose as last followed or written back
    Vec3 kinematicVelocity;  // how fast the transform moved last step
    Quat rotation;
    // Of a body in Bullet's world, for the collision reports of the step; not kept for the others,
    // which have no solid collider to collide with.
    Vec3 velocityBeforeStep;
    unsigned layerBits = 0;  // layers of the solids
    std::unique_ptr<btRigidBody> rigid;
    bool remakeRigid = false;                   // enabled again: `rigid` is made anew (in place) at its rebuild
    RigidBody* body = nullptr;                  // never null; the record goes with the component
    Ref<RigidBody> self;                        // tells whether a record kept for a disabled body is still wanted
    std::unique_ptr<btCompoundShape> compound;  // when the solids are several or offset
    std::vector<ColliderRecord*> attached;      // every collider that moves with this body
    std::vector<ColliderRecord*> solids;        // by child index of the compound (or the one shape)
    btEmptyShape empty;                         // when there are none
};

inline bool ColliderRecord::Moving() const { return body != nullptr || isController; }

inline ColliderRecord* StandaloneOf(const btCollisionObject* o) {
    return o->getUserIndex() == STANDALONE_COLLIDER ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
inline BodyRecord* BodyOf(const btCollisionObject* o) {
    return o->getUserIndex() == BODY ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// The collider of a Bullet object that a contact or hit names; `childIndex` names a part of a
// compound body. Null for an index the body has no part for.
inline ColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (ColliderRecord* own = StandaloneOf(o)) return own;
    BodyRecord* body = BodyOf(o);
    RIPOSTE_ASSERT(body != nullptr, "a Bullet object of the world without a record");
    if (!body || body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids.front();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->solids.size()) return nullptr;
    return body->solids[static_cast<std::size_t>(childIndex)];
}

// A hint to fetch memory that a loop over records will soon read, a few records ahead.
constexpr std::size_t PREFETCH_AHEAD = 4;
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
// Records, transforms, components and scene objects each span about two cache lines, and the
// fields a step reads lie in both.
inline void PrefetchObject(const void* address) {
    Prefetch(address);
    Prefetch(static_cast<const char*>(address) + 64);
}

// Casts read layers live, so that a layer set since the last step counts at once.
inline int LiveLayer(const ColliderRecord& rec) { return rec.collider->GetSceneObject().Layer(); }

inline unsigned LiveLayerBits(const BodyRecord& body) {
    unsigned bits = 0;
    for (const ColliderRecord* solid : body.solids) bits |= LayerBit(LiveLayer(*solid));
    return bits;
}

}  // namespace engine::internal
