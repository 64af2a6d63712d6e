#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {

// What a Bullet collision object stands for (its user index; the user pointer is the record).
constexpr int STANDALONE_COLLIDER = 1;  // one collider: static, a trigger, or a character controller
constexpr int BODY = 2;                 // a rigid body, with the solid colliders that move with it

// A contact begins at these separations: a trigger pair when the shapes really overlap, a solid
// pair when they touch within a hair (resting contacts hover around zero). A begun contact lasts
// while Bullet keeps contact points for the pair (up to its breaking distance), so that a resting
// or grazing pair is not reported again at every step.
constexpr float TRIGGER_BEGIN_DISTANCE = 0.0f;
constexpr float COLLISION_BEGIN_DISTANCE = 0.01f;
constexpr float HULL_MARGIN = 0.001f;     // convex hulls grow by this (GJK wants a little)
constexpr float POSE_TOLERANCE = 1e-5f;   // a collider's place on its body changed when beyond this

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > POSE_TOLERANCE * POSE_TOLERANCE) return false;
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - POSE_TOLERANCE;
}

std::unique_ptr<btConvexShape> CapsuleShape(const ColliderGeometry& g) {
    const float cylinder = std::max(0.0f, g.height - 2.0f * g.radius);
    if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
    if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
    return std::make_unique<btCapsuleShape>(g.radius, cylinder);
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

unsigned LayerBit(int layer) { return layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u; }

std::uint64_t PairKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

using LayerMasks = std::array<unsigned, Layers::COUNT>;

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    const LayerMasks* masks = nullptr;  // the world's collision matrix
    int id = 0;                         // the collider's instance id: pair keys
    bool isController = false;
    bool trigger = false;
    int layer = 0;
    BodyRecord* body = nullptr;         // the body it moves with; null when static
    // Every transform above it when last resolved, nearest first, to notice re-parenting anywhere
    // above (a branch moved under a body keeps its own parent and root). Only compared, never read.
    std::vector<const Transform*> ancestors;
    ColliderGeometry geometry;          // as last built or followed
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;  // a non-convex mesh: the arrays its shape reads
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    // Its own collision object; null for a solid collider of a body, which is part of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;                // in the body's compound shape
    btTransform localPose = btTransform::getIdentity();  // on the body

    bool InBodyShape() const { return body != nullptr && !trigger; }
    bool Moving() const;  // has a body or is a character controller
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // when the solids are several or offset
    btEmptyShape empty;                         // when there are none
    std::vector<ColliderRecord*> attached;      // every collider that moves with this body
    std::vector<ColliderRecord*> solids;        // by child index of the compound (or the one shape)
    unsigned layerBits = 0;                     // layers of the solids
    bool inWorld = false;
    bool kinematic = false;
    bool dirty = false;                         // listed for rebuilding before the next use
    Vec3 position;                              // pose as last followed or written back
    Quat rotation;
    Vec3 kinematicVelocity;                     // how fast the transform moved last step
    Vec3 velocityBeforeStep;
};

bool ColliderRecord::Moving() const { return body != nullptr || isController; }

// The world's own dynamics world, to tell Bullet's speculative contacts from real ones.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    std::vector<const btPersistentManifold*> PredictiveManifolds() const {
        std::vector<const btPersistentManifold*> list;
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) list.push_back(m_predictiveManifolds[i]);
        std::sort(list.begin(), list.end());
        return list;
    }
};

ColliderRecord* StandaloneOf(const btCollisionObject* o) {
    return o->getUserIndex() == STANDALONE_COLLIDER ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
BodyRecord* BodyOf(const btCollisionObject* o) {
    return o->getUserIndex() == BODY ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// The collider of a Bullet object that a contact or hit names; `childIndex` names a part of a
// compound body.
ColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (ColliderRecord* own = StandaloneOf(o)) return own;
    BodyRecord* body = BodyOf(o);
    if (!body || body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids.front();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->solids.size()) return nullptr;
    return body->solids[static_cast<std::size_t>(childIndex)];
}

unsigned MaskOfLayers(const LayerMasks& masks, unsigned layerBits) {
    unsigned mask = 0;
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        if (layerBits & (1u << layer)) mask |= masks[static_cast<std::size_t>(layer)];
    }
    return mask;
}

// The layers that `layer` collides with; none for a number outside 0..31.
unsigned MaskOf(const LayerMasks& masks, int layer) {
    return layer >= 0 && layer < Layers::COUNT ? masks[static_cast<std::size_t>(layer)] : 0u;
}

bool LayersCollide(const LayerMasks& masks, int a, int b) { return (MaskOf(masks, a) & LayerBit(b)) != 0; }

// Parts of two compound bodies, or a part and another object, whose layers ignore each other
// make no contact. Bullet asks this for each child pair (its hook is a plain function).
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!ra || !rb || !ra->masks) return true;
    return LayersCollide(*ra->masks, ra->layer, rb->layer);
}

// Casts read layers live, so that a layer set since the last step counts at once.
int LiveLayer(const ColliderRecord& rec) { return rec.collider->GetSceneObject().Layer(); }

unsigned LiveLayerBits(const BodyRecord& body) {
    unsigned bits = 0;
    for (const ColliderRecord* solid : body.solids) bits |= LayerBit(LiveLayer(*solid));
    return bits;
}

bool SameAncestors(const Transform& t, const std::vector<const Transform*>& ancestors) {
    std::size_t i = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent(), ++i) {
        if (i >= ancestors.size() || ancestors[i] != p) return false;
    }
    return i == ancestors.size();
}

bool IsBelow(const Collider& candidate, const Transform& ancestor) {
    return candidate.GetTransform().IsChildOf(ancestor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& o);
    ~Impl();

    // Pairing rules, asked by the broadphase when two objects' boxes first overlap.
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    // Records
    ColliderRecord& RecordOf(const Collider& c) const { return *colliders[static_cast<std::size_t>(c._worldSlot)]; }
    BodyRecord& RecordOf(const RigidBody& b) const { return *bodies[static_cast<std::size_t>(b._worldSlot)]; }
    BodyRecord* FindBody(const Collider& collider) const;
    void Build(ColliderRecord& rec);
    void Unbuild(ColliderRecord& rec);
    void Rebuild(ColliderRecord& rec, bool forgetContacts);
    void BuildShape(ColliderRecord& rec);
    void AddOwnObject(ColliderRecord& rec);
    void RemoveRigid(BodyRecord& body);
    void RebuildBody(BodyRecord& body);
    void ApplySettings(BodyRecord& body);
    void MarkDirty(BodyRecord& body) {
        if (body.dirty) return;
        body.dirty = true;
        dirtyBodies.push_back(&body);
    }
    void FlushBodies();
    void ForgetContactsOf(int colliderId);
    void RefilterAll();

    // Stepping
    void Follow(bool stepping, float step);
    void Follow(ColliderRecord& rec, bool stepping);
    void WriteBack();
    struct Report;
    std::vector<Report> BeginningContacts();
    void Deliver(const Report& report, bool toA);
    bool Alive(const Collider* c) const;

    PhysicsWorld& owner;
    LayerMasks& masks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    struct Filter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    } filter;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::uint64_t> touching;  // keys of begun contacts that last, sorted
    std::vector<BodyRecord*> dirtyBodies;  // to rebuild; a list, so that adding one collider is not O(bodies)
    bool warnedConcaveOnBody = false;
};

struct PhysicsWorld::Impl::Report {
    std::uint64_t key = 0;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<RigidBody> bodyA;
    Ref<RigidBody> bodyB;
    Vec3 point;
    Vec3 normalOnB;  // from b towards a
    Vec3 velocityA;
    Vec3 velocityB;
};

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), masks(o._collisionMasks) {
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // New pairs are found once per step, tree against tree, rather than by a tree query for every
    // moved box: bullets move every step, and a thousand queries cost more than one traversal.
    broadphase.m_deferedcollide = true;
    world.setGravity(ToBt(gravity));
    // Static colliders only get new boxes when they move (Follow does that).
    world.setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world reaches into every object it still holds when it goes; hand them back first.
    for (auto& body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->rigid.get());
    }
    for (auto& rec : colliders) {
        if (rec->object) world.removeCollisionObject(rec->object.get());
    }
}

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        const BodyRecord* body = nullptr;  // the body object itself, or the body a collider moves with
        unsigned layers = 0;
        bool trigger = false;
        bool moving = false;
        bool dynamic = false;
    };
    auto sideOf = [](const btCollisionObject* o, Side& side) {
        if (const ColliderRecord* rec = StandaloneOf(o)) {
            side.body = rec->body;
            side.layers = LayerBit(rec->layer);
            side.trigger = rec->trigger;
            side.moving = rec->Moving();
            return true;
        }
        if (const BodyRecord* body = BodyOf(o)) {
            side.body = body;
            side.layers = body->layerBits;
            side.moving = true;
            side.dynamic = !body->kinematic;
            return true;
        }
        return false;
    };
    Side sa;
    Side sb;
    if (!sideOf(a, sa) || !sideOf(b, sb)) return false;
    if (sa.body && sa.body == sb.body) return false;  // parts of one body
    if ((MaskOfLayers(masks, sa.layers) & sb.layers) == 0) return false;
    if (sa.trigger || sb.trigger) return sa.moving || sb.moving;
    return sa.dynamic || sb.dynamic;  // only dynamic bodies respond to or report solid contacts
}

BodyRecord* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    for (SceneObject* o = &collider.GetSceneObject(); o; o = o->ParentObject()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && body->_world == &owner && !body->IsMarkedForDestruction()) return &RecordOf(*body);
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::BuildShape(ColliderRecord& rec) {
    const ColliderGeometry& g = rec.geometry;
    rec.meshArrays.reset();
    rec.meshVertices.clear();
    rec.meshIndices.clear();
    std::unique_ptr<btCollisionShape> shape;
    switch (g.shape) {
        case ColliderShape::Box: shape = std::make_unique<btBoxShape>(ToBt(g.halfExtents)); break;
        case ColliderShape::Sphere: shape = std::make_unique<btSphereShape>(g.radius); break;
        case ColliderShape::Capsule: shape = CapsuleShape(g); break;
        case ColliderShape::Mesh: {
            const std::vector<Vec3>& vertices = *g.vertices;
            const std::vector<int> valid = ShapeMath::ValidTriangles(*g.triangles, vertices.size());
            if (valid.size() != g.triangles->size() - g.triangles->size() % 3 || g.triangles->size() % 3 != 0) {
                Log::Error("Mesh collider on '" + rec.collider->Name() +
                           "' has triangles that name missing vertices or an incomplete triangle; they are left out");
            }
            const bool hull = g.convex || rec.body != nullptr;
            if (!g.convex && rec.body && !warnedConcaveOnBody) {
                warnedConcaveOnBody = true;
                Log::Warning("Non-convex mesh collider on '" + rec.collider->Name() +
                             "' moves with a rigid body; it collides as its convex hull");
            }
            if (vertices.empty() || (!hull && valid.empty())) {
                shape = std::make_unique<btEmptyShape>();
            } else if (hull) {
                auto convex = std::make_unique<btConvexHullShape>();
                for (const Vec3& v : vertices) convex->addPoint(ToBt(Vec3::Scale(v, g.scale)), false);
                convex->recalcLocalAabb();
                convex->setMargin(HULL_MARGIN);
                shape = std::move(convex);
            } else {
                rec.meshVertices.reserve(vertices.size() * 3);
                for (const Vec3& v : vertices) {
                    const Vec3 s = Vec3::Scale(v, g.scale);
                    rec.meshVertices.insert(rec.meshVertices.end(), {s.x, s.y, s.z});
                }
                rec.meshIndices = valid;
                rec.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(vertices.size()), rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArrays.get(), true);
            }
            break;
        }
    }
    shape->setUserPointer(&rec);
    rec.shape = std::move(shape);
}

void PhysicsWorld::Impl::AddOwnObject(ColliderRecord& rec) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(rec.shape.get());
    object->setUserPointer(&rec);
    object->setUserIndex(STANDALONE_COLLIDER);
    int flags = 0;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rec.Moving()) {
        // Moved every step or by Move(): Bullet refreshes its box and tests it each step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setCollisionFlags(flags);
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static: asleep, so Bullet leaves it alone until Follow sees it move.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(flags);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    object->setWorldTransform(ToBt(rec.geometry.position, rec.geometry.rotation));
    world.addCollisionObject(object.get(), -1, -1);
    rec.object = std::move(object);
}

void PhysicsWorld::Impl::Build(ColliderRecord& rec) {
    Collider& c = *rec.collider;
    rec.geometry = c.Geometry();
    rec.trigger = c.IsTrigger();
    rec.layer = c.GetSceneObject().Layer();
    rec.ancestors.clear();
    for (const Transform* p = c.GetTransform().Parent(); p; p = p->Parent()) rec.ancestors.push_back(p);
    rec.body = rec.isController ? nullptr : FindBody(c);
    BuildShape(rec);
    if (rec.body) {
        rec.body->attached.push_back(&rec);
        rec.localPose = ToBt(rec.body->position, rec.body->rotation).inverse() *
                        ToBt(rec.geometry.position, rec.geometry.rotation);
    }
    if (rec.InBodyShape()) {
        MarkDirty(*rec.body);
    } else {
        AddOwnObject(rec);
    }
    c._attachedBody = rec.body ? rec.body->body : nullptr;
}

void PhysicsWorld::Impl::Unbuild(ColliderRecord& rec) {
    if (rec.object) {
        world.removeCollisionObject(rec.object.get());
        rec.object.reset();
    }
    if (rec.body) {
        BodyRecord& body = *rec.body;
        // The body's shape may hold this collider's shape: take the body out before the shape goes.
        if (rec.InBodyShape()) RemoveRigid(body);
        std::erase(body.attached, &rec);
        std::erase(body.solids, &rec);
        MarkDirty(body);
        rec.body = nullptr;
    }
    rec.childIndex = -1;
    rec.shape.reset();
    rec.meshArrays.reset();
}

void PhysicsWorld::Impl::Rebuild(ColliderRecord& rec, bool forgetContacts) {
    if (forgetContacts) ForgetContactsOf(rec.id);
    Unbuild(rec);
    Build(rec);
}

void PhysicsWorld::Impl::RemoveRigid(BodyRecord& body) {
    if (!body.inWorld) return;
    if (!body.kinematic) {
        // The motion goes back to the component, to be taken up again when the body is rebuilt.
        body.body->_velocity = FromBt(body.rigid->getLinearVelocity());
        body.body->_angularVelocity = FromBt(body.rigid->getAngularVelocity());
    }
    world.removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

// Mass, mode, drag, constraints, gravity and continuous collision, from the component; the body
// keeps its place in the world and its motion.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& r) {
    const RigidBody& component = *r.body;
    btRigidBody& rigid = *r.rigid;
    const btCollisionShape* shape = rigid.getCollisionShape();
    const bool hasShape = shape != &r.empty;
    const float mass = r.kinematic ? 0.0f : component.Mass();
    btVector3 inertia(0, 0, 0);
    if (!r.kinematic) {
        if (hasShape) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a small ball's worth
        }
    }
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    // Bullet marks a body of mass 0 static; a kinematic one must stay in its list of moving bodies.
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.forceActivationState(r.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid.setDamping(Clamp01(1.0f - std::exp(-component.Drag())), Clamp01(1.0f - std::exp(-component.AngularDrag())));
    const int freeze = component.Constraints();
    auto factor = [freeze](int bit) { return (freeze & bit) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(factor(RigidBody::FREEZE_POSITION_X), factor(RigidBody::FREEZE_POSITION_Y),
                                    factor(RigidBody::FREEZE_POSITION_Z)));
    rigid.setAngularFactor(btVector3(factor(RigidBody::FREEZE_ROTATION_X), factor(RigidBody::FREEZE_ROTATION_Y),
                                     factor(RigidBody::FREEZE_ROTATION_Z)));
    if (!r.kinematic && component.UseGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (!r.kinematic && component.CollisionDetection() == CollisionDetectionMode::Continuous && hasShape) {
        // Sweep whenever a step moves the body by more than half its thinnest half-size.
        btVector3 low;
        btVector3 high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float thinnest = std::min({half.x(), half.y(), half.z()});
        rigid.setCcdMotionThreshold(thinnest * 0.5f);
        rigid.setCcdSweptSphereRadius(thinnest * 0.9f);
    } else {
        rigid.setCcdMotionThreshold(0);
    }
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& r) {
    RigidBody& component = *r.body;
    RemoveRigid(r);
    const Vec3 velocity = component._velocity;
    const Vec3 angular = component._angularVelocity;
    const Transform& t = component.GetTransform();
    r.position = t.Position();
    r.rotation = t.Rotation();
    const btTransform pose = ToBt(r.position, r.rotation);

    r.solids.clear();
    r.layerBits = 0;
    for (ColliderRecord* c : r.attached) {
        if (!c->InBodyShape()) continue;
        c->localPose = pose.inverse() * ToBt(c->geometry.position, c->geometry.rotation);
        c->childIndex = static_cast<int>(r.solids.size());
        r.solids.push_back(c);
        r.layerBits |= LayerBit(c->layer);
    }
    std::unique_ptr<btCompoundShape> oldCompound = std::move(r.compound);
    btCollisionShape* shape = &r.empty;
    if (r.solids.size() == 1 && IsIdentity(r.solids.front()->localPose)) {
        shape = r.solids.front()->shape.get();
    } else if (!r.solids.empty()) {
        r.compound = std::make_unique<btCompoundShape>(r.solids.size() > 8, static_cast<int>(r.solids.size()));
        for (ColliderRecord* c : r.solids) r.compound->addChildShape(c->localPose, c->shape.get());
        shape = r.compound.get();
    }

    r.kinematic = component.IsKinematic();
    if (r.kinematic) {
        // A body made kinematic stops; made dynamic again, it starts from rest.
        component._velocity = Vec3::Zero();
        component._angularVelocity = Vec3::Zero();
    }
    if (!r.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        r.rigid = std::make_unique<btRigidBody>(info);
        r.rigid->setUserPointer(&r);
        r.rigid->setUserIndex(BODY);
    }
    btRigidBody& rigid = *r.rigid;
    rigid.setCollisionShape(shape);
    oldCompound.reset();
    ApplySettings(r);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setLinearVelocity(r.kinematic ? btVector3(0, 0, 0) : ToBt(velocity));
    rigid.setAngularVelocity(r.kinematic ? btVector3(0, 0, 0) : ToBt(angular));
    rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
    rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    rigid.clearForces();
    // A kinematic body without solid colliders is only a pose for its triggers; Bullet needn't know it.
    if (!r.solids.empty() || !r.kinematic) {
        world.addRigidBody(&rigid, -1, -1);
        r.inWorld = true;
    }
    r.dirty = false;
}

void PhysicsWorld::Impl::FlushBodies() {
    while (!dirtyBodies.empty()) {
        BodyRecord* body = dirtyBodies.back();
        dirtyBodies.pop_back();
        if (body->dirty) RebuildBody(*body);
    }
}

void PhysicsWorld::Impl::ForgetContactsOf(int colliderId) {
    const auto id = static_cast<std::uint32_t>(colliderId);
    std::erase_if(touching, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
}

void PhysicsWorld::Impl::RefilterAll() {
    // Bullet filters a pair once, when it forms; new rules need every pair formed anew.
    for (auto& rec : colliders) {
        if (!rec->object) continue;
        world.removeCollisionObject(rec->object.get());
        world.addCollisionObject(rec->object.get(), -1, -1);
    }
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        world.removeRigidBody(body->rigid.get());
        world.addRigidBody(body->rigid.get(), -1, -1);
    }
}

void PhysicsWorld::Impl::Follow(bool stepping, float step) {
    for (auto& r : bodies) {
        const Transform& t = r->body->GetTransform();
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        const bool moved = !(p == r->position) || !(q == r->rotation);
        if (stepping) r->kinematicVelocity = r->kinematic ? (p - r->position) / step : Vec3::Zero();
        if (moved) {
            r->position = p;
            r->rotation = q;
            if (r->inWorld) {
                btRigidBody& rigid = *r->rigid;
                rigid.setWorldTransform(ToBt(p, q));
                if (!r->kinematic) {
                    // Placed by the game: a teleport, not a motion.
                    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
                    rigid.activate(true);
                }
                if (!stepping) world.updateSingleAabb(&rigid);
            }
        }
        if (r->inWorld && !r->kinematic) {
            r->velocityBeforeStep = FromBt(r->rigid->getLinearVelocity());
        } else {
            r->velocityBeforeStep = r->kinematicVelocity;
        }
    }
    // By index: a rebuild never adds or removes records.
    for (std::size_t i = 0; i < colliders.size(); ++i) Follow(*colliders[i], stepping);
    FlushBodies();
}

void PhysicsWorld::Impl::Follow(ColliderRecord& rec, bool stepping) {
    const Collider& c = *rec.collider;
    Transform& t = c.GetTransform();
    const bool flagsChanged = c.IsTrigger() != rec.trigger || c.GetSceneObject().Layer() != rec.layer;
    const bool hierarchyChanged = !SameAncestors(t, rec.ancestors);
    const ColliderGeometry g = c.Geometry();
    if (flagsChanged || hierarchyChanged || !g.SameShape(rec.geometry)) {
        Rebuild(rec, flagsChanged);
        return;
    }
    if (rec.object) {
        if (g.position == rec.geometry.position && g.rotation == rec.geometry.rotation) return;
        rec.geometry = g;
        rec.object->setWorldTransform(ToBt(g.position, g.rotation));
        if (!stepping || !rec.object->isActive()) world.updateSingleAabb(rec.object.get());
    } else if (rec.body) {
        rec.geometry = g;
        // A body listed for rebuilding still holds the shapes of parts rebuilt since; its rebuild
        // places every part from its geometry anyway.
        if (rec.body->dirty) return;
        const btTransform local =
            ToBt(rec.body->position, rec.body->rotation).inverse() * ToBt(g.position, g.rotation);
        if (SamePose(local, rec.localPose)) return;
        rec.localPose = local;
        if (rec.body->compound) {
            rec.body->compound->updateChildTransform(rec.childIndex, local, true);
        } else {
            MarkDirty(*rec.body);  // the one shape is now off the body's origin: it needs a compound
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& r : bodies) {
        if (!r->inWorld || r->kinematic || !r->rigid->isActive()) continue;
        const btTransform& pose = r->rigid->getWorldTransform();
        Transform& t = r->body->GetTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        r->position = t.Position();
        r->rotation = t.Rotation();
    }
}

std::vector<PhysicsWorld::Impl::Report> PhysicsWorld::Impl::BeginningContacts() {
    struct Candidate {
        std::uint64_t key;
        ColliderRecord* a;
        ColliderRecord* b;
        float distance;
        Vec3 point;
        Vec3 normalOnB;
    };
    std::vector<Candidate> candidates;
    const std::vector<const btPersistentManifold*> predictive = world.PredictiveManifolds();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0 || std::binary_search(predictive.begin(), predictive.end(), manifold)) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const std::size_t first = candidates.size();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* a = ColliderAt(o0, point.m_index0);
            ColliderRecord* b = ColliderAt(o1, point.m_index1);
            if (!a || !b || a == b) continue;
            // The older collider first, so that reports come in one order on every run.
            Vec3 normalOnB = FromBt(point.m_normalWorldOnB);
            if (a->id > b->id) {
                std::swap(a, b);
                normalOnB = -normalOnB;
            }
            const std::uint64_t key = PairKey(a->id, b->id);
            auto same = std::find_if(candidates.begin() + static_cast<std::ptrdiff_t>(first), candidates.end(),
                                     [key](const Candidate& c) { return c.key == key; });
            const float distance = point.getDistance();
            const Vec3 middle = FromBt((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
            if (same == candidates.end()) {
                candidates.push_back({key, a, b, distance, middle, normalOnB});
            } else if (distance < same->distance) {
                same->distance = distance;
                same->point = middle;
                same->normalOnB = normalOnB;
            }
        }
    }

    std::vector<std::uint64_t> now;
    std::vector<Report> reports;
    for (const Candidate& c : candidates) {
        const bool trigger = c.a->trigger || c.b->trigger;
        const bool reportable = trigger ? (c.a->Moving() || c.b->Moving())
                                        : ((c.a->body && !c.a->body->kinematic) || (c.b->body && !c.b->body->kinematic));
        if (!reportable || !LayersCollide(masks, c.a->layer, c.b->layer)) continue;
        const bool was = std::binary_search(touching.begin(), touching.end(), c.key);
        const float begin = trigger ? TRIGGER_BEGIN_DISTANCE : COLLISION_BEGIN_DISTANCE;
        if (!was && c.distance > begin) continue;
        now.push_back(c.key);
        if (was) continue;
        Report report;
        report.key = c.key;
        report.trigger = trigger;
        report.a = c.a->collider;
        report.b = c.b->collider;
        report.bodyA = c.a->body ? c.a->body->body : nullptr;
        report.bodyB = c.b->body ? c.b->body->body : nullptr;
        report.point = c.point;
        report.normalOnB = c.normalOnB;
        report.velocityA = c.a->body ? c.a->body->velocityBeforeStep : Vec3::Zero();
        report.velocityB = c.b->body ? c.b->body->velocityBeforeStep : Vec3::Zero();
        reports.push_back(report);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching = std::move(now);
    // Instance ids give one order for every run.
    std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) { return x.key < y.key; });
    return reports;
}

bool PhysicsWorld::Impl::Alive(const Collider* c) const {
    return c && c->_world == &owner && !c->IsMarkedForDestruction();
}

void PhysicsWorld::Impl::Deliver(const Report& report, bool toA) {
    const Ref<Collider>& selfRef = toA ? report.a : report.b;
    const Ref<Collider>& otherRef = toA ? report.b : report.a;
    const Ref<RigidBody>& selfBody = toA ? report.bodyA : report.bodyB;
    const Ref<RigidBody>& otherBody = toA ? report.bodyB : report.bodyA;
    if (!Alive(selfRef.Get()) || !Alive(otherRef.Get())) return;

    Ref<SceneObject> receivers[2] = {&selfRef->GetSceneObject(), nullptr};
    if (RigidBody* body = selfBody.Get(); body && &body->GetSceneObject() != &selfRef->GetSceneObject()) {
        receivers[1] = &body->GetSceneObject();
    }
    for (const Ref<SceneObject>& receiver : receivers) {
        SceneObject* object = receiver.Get();
        if (!object) continue;
        // By index over the count at the start: a handler may add components.
        const std::size_t count = object->Components().size();
        for (std::size_t i = 1; i < count && i < object->Components().size(); ++i) {
            Collider* self = selfRef.Get();
            Collider* other = otherRef.Get();
            if (!Alive(self) || !Alive(other)) return;  // a handler took one of them away
            Component& component = *object->Components()[i];
            if (component.IsMarkedForDestruction() || !component.IsActiveAndEnabled() || !HookCaller::IsCreated(component)) {
                continue;
            }
            if (report.trigger) {
                HookCaller::TriggerEntry(component, *other);
                continue;
            }
            Collision collision;
            collision.collider = other;
            collision.rigidBody = otherBody.Get();
            collision.transform = &other->GetTransform();
            collision.thisCollider = self;
            collision.point = report.point;
            collision.normal = toA ? report.normalOnB : -report.normalOnB;
            collision.relativeVelocity = toA ? report.velocityA - report.velocityB : report.velocityB - report.velocityA;
            HookCaller::Collide(component, collision);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Casts

namespace {

struct QueryRules {
    unsigned layerMask = PhysicsWorld::ALL_LAYERS;
    bool hitTriggers = true;
    bool Accepts(const ColliderRecord& rec) const {
        return (layerMask & LayerBit(LiveLayer(rec))) != 0 && (hitTriggers || !rec.trigger);
    }
    bool MayAccept(const btCollisionObject* o) const {
        if (const ColliderRecord* rec = StandaloneOf(o)) return Accepts(*rec);
        if (const BodyRecord* body = BodyOf(o)) return (layerMask & LiveLayerBits(*body)) != 0;
        return false;
    }
};

// The collider a cast met: a compound body names its part by the index in the shape info.
ColliderRecord* CastHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return ColliderAt(o, info ? info->m_triangleIndex : -1);
}

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    // Bullet's convex casts do not meet a shape that holds the ray's origin; back faces keep a ray
    // from inside a closed mesh from meeting it either.
    explicit RayCallback(QueryRules rules) : _rules(rules) { m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* rec = CastHit(result.m_collisionObject, result.m_localShapeInfo);
        if (!rec || !_rules.Accepts(*rec)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = rec;
        normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 normal;

private:
    QueryRules _rules;
};

// What a character controller bumps into: solid colliders of layers it collides with, other
// than itself and what hangs below it.
struct MoverRules {
    const LayerMasks* masks = nullptr;
    const btCollisionObject* self = nullptr;
    const Transform* selfTransform = nullptr;
    int layer = 0;
    bool Accepts(const ColliderRecord& rec) const {
        return !rec.trigger && rec.object.get() != self && LayersCollide(*masks, layer, LiveLayer(rec)) &&
               !IsBelow(*rec.collider, *selfTransform);
    }
    bool MayAccept(const btCollisionObject* o) const {
        if (o == self) return false;
        if (const ColliderRecord* rec = StandaloneOf(o)) return Accepts(*rec);
        if (const BodyRecord* body = BodyOf(o)) return (MaskOf(*masks, layer) & LiveLayerBits(*body)) != 0;
        return false;
    }
};

MoverRules RulesFor(const ColliderRecord& mover, const LayerMasks& masks) {
    return {&masks, mover.object.get(), &mover.collider->GetTransform(), LiveLayer(mover)};
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(MoverRules rules) : _rules(rules) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* rec = CastHit(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!rec || !_rules.Accepts(*rec)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = rec;
        point = result.m_hitPointLocal;
        normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 point;
    btVector3 normal;

private:
    MoverRules _rules;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(MoverRules rules, const btCollisionObject* probe) : _rules(rules), _probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeIsA = w0->getCollisionObject() == _probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRecord* rec = ColliderAt(other, probeIsA ? index1 : index0);
        const float distance = point.getDistance();
        if (!rec || !_rules.Accepts(*rec) || distance >= 0.0f || -distance <= depth) return 0;
        depth = -distance;
        hit = rec;
        // Bullet's normal points from B to A; the probe leaves along it when it is A.
        normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    ColliderRecord* hit = nullptr;
    float depth = 0.0f;
    btVector3 normal;

private:
    MoverRules _rules;
    const btCollisionObject* _probe;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() {
    _collisionMasks.fill(ALL_LAYERS);
    _impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (none, normally: the scene tears down first) must not point here.
    for (auto& rec : _impl->colliders) {
        rec->collider->_world = nullptr;
        rec->collider->_worldSlot = -1;
    }
    for (auto& body : _impl->bodies) {
        body->body->_world = nullptr;
        body->body->_worldSlot = -1;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return engine.AddSystem<PhysicsWorld>();
}

Vec3 PhysicsWorld::Gravity() const { return _impl->gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _impl->gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    for (auto& body : _impl->bodies) {
        // Bullet passes new gravity to awake bodies only; the others wake to fall.
        if (body->inWorld && !body->kinematic && body->body->UseGravity()) {
            body->rigid->activate(true);
            body->rigid->setGravity(ToBt(gravity));
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) {
        Log::Error("IgnoreLayerCollision: layers are numbered 0 to 31");
        return;
    }
    auto set = [&](int row, int column) {
        unsigned& mask = _collisionMasks[static_cast<std::size_t>(row)];
        mask = ignore ? mask & ~(1u << column) : mask | (1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    _impl->RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(_collisionMasks, layerA, layerB);
}

unsigned PhysicsWorld::CollisionMask(int layer) const { return MaskOf(_collisionMasks, layer); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                                QueryTriggerInteraction triggers) {
    const Vec3 unit = direction.Normalized();
    if (unit == Vec3::Zero() || !(maxDistance > 0.0f)) return std::nullopt;
    // An unlimited ray ends just past the farthest corner of everything in the world.
    btVector3 low;
    btVector3 high;
    _impl->broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{(corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(), (corner & 4) ? high.z() : low.z()};
        reach = std::max(reach, Vec3::Distance(c, origin));
    }
    const float length = std::min(maxDistance, reach + 1.0f);
    const Vec3 end = origin + unit * length;

    QueryRules rules;
    rules.layerMask = layerMask;
    rules.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    RayCallback callback(rules);
    _impl->world.rayTest(ToBt(origin), ToBt(end), callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    hit.collider = callback.hit->collider;
    hit.transform = &hit.collider->GetTransform();
    hit.rigidBody = callback.hit->body ? callback.hit->body->body : nullptr;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, unsigned layerMask, QueryTriggerInteraction triggers) {
    const float length = Vec3::Distance(start, end);
    if (length <= NORMALIZE_EPSILON) return std::nullopt;
    return Raycast(start, end - start, length, layerMask, triggers);
}

void PhysicsWorld::SyncTransforms() { _impl->Follow(false, 0.0f); }

std::size_t PhysicsWorld::ColliderCount() const { return _impl->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size(); }

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._world) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &collider;
    rec->masks = &_collisionMasks;
    rec->id = collider.InstanceId();
    rec->isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    collider._world = this;
    collider._worldSlot = static_cast<int>(_impl->colliders.size());
    ColliderRecord& ref = *rec;
    _impl->colliders.push_back(std::move(rec));
    _impl->Build(ref);
    _impl->FlushBodies();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    const auto slot = static_cast<std::size_t>(collider._worldSlot);
    ColliderRecord& rec = *_impl->colliders[slot];
    _impl->ForgetContactsOf(rec.id);
    _impl->Unbuild(rec);
    std::swap(_impl->colliders[slot], _impl->colliders.back());
    _impl->colliders[slot]->collider->_worldSlot = static_cast<int>(slot);
    _impl->colliders.pop_back();
    collider._world = nullptr;
    collider._worldSlot = -1;
    collider._attachedBody = nullptr;
    _impl->FlushBodies();
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider._world != this) return;
    ColliderRecord& rec = _impl->RecordOf(collider);
    _impl->Rebuild(rec, collider.IsTrigger() != rec.trigger);
    _impl->FlushBodies();
}

void PhysicsWorld::ControllerMoved(Collider& controller) {
    if (controller._world != this) return;
    ColliderRecord& rec = _impl->RecordOf(controller);
    if (!rec.object) return;
    rec.geometry = controller.Geometry();
    rec.object->setWorldTransform(ToBt(rec.geometry.position, rec.geometry.rotation));
    _impl->world.updateSingleAabb(rec.object.get());
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body._world) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->body = &body;
    rec->position = body.GetTransform().Position();
    rec->rotation = body.GetTransform().Rotation();
    body._world = this;
    body._worldSlot = static_cast<int>(_impl->bodies.size());
    _impl->bodies.push_back(std::move(rec));
    _impl->MarkDirty(*_impl->bodies.back());
    // Colliders below that belonged to a body further up, or were static, move with this one now.
    for (Collider* collider : body.GetComponentsInChildren<Collider>(true)) {
        if (collider->_world != this) continue;
        ColliderRecord& cr = _impl->RecordOf(*collider);
        if (!cr.isController && _impl->FindBody(*collider) != cr.body) _impl->Rebuild(cr, false);
    }
    _impl->FlushBodies();
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    if (body._world != this) return;
    const auto slot = static_cast<std::size_t>(body._worldSlot);
    BodyRecord& rec = *_impl->bodies[slot];
    _impl->RemoveRigid(rec);
    const std::vector<ColliderRecord*> moved = rec.attached;
    for (ColliderRecord* c : moved) c->body = nullptr;  // the shapes stay; they are rebuilt below
    rec.attached.clear();
    rec.solids.clear();
    body._world = nullptr;
    body._worldSlot = -1;
    std::swap(_impl->bodies[slot], _impl->bodies.back());
    _impl->bodies[slot]->body->_worldSlot = static_cast<int>(slot);
    std::erase(_impl->dirtyBodies, &rec);
    _impl->bodies.pop_back();
    for (ColliderRecord* c : moved) _impl->Rebuild(*c, false);
    _impl->FlushBodies();
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
    if (body._world != this) return;
    BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic != body.IsKinematic()) {
        // Bullet pairs a body for its mode once; a new mode needs the body added anew.
        _impl->MarkDirty(rec);
        _impl->FlushBodies();
        return;
    }
    if (!rec.rigid) return;
    _impl->ApplySettings(rec);
    if (!rec.kinematic) rec.rigid->activate(true);
}

Vec3 PhysicsWorld::BodyVelocity(const RigidBody& body) const {
    const BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return rec.kinematicVelocity;
    return FromBt(rec.rigid->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vec3 velocity) {
    BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return;
    rec.rigid->setLinearVelocity(ToBt(velocity));
    rec.rigid->activate(true);
}

Vec3 PhysicsWorld::BodyAngularVelocity(const RigidBody& body) const {
    const BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return Vec3::Zero();
    return FromBt(rec.rigid->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(RigidBody& body, Vec3 velocity) {
    BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return;
    rec.rigid->setAngularVelocity(ToBt(velocity));
    rec.rigid->activate(true);
}

void PhysicsWorld::AddBodyForce(RigidBody& body, Vec3 force, ForceMode mode) {
    BodyRecord& rec = _impl->RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return;
    btRigidBody& rigid = *rec.rigid;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rigid.applyCentralForce(f); break;
        case ForceMode::Acceleration: rigid.applyCentralForce(f * body.Mass()); break;
        case ForceMode::Impulse: rigid.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rigid.setLinearVelocity(rigid.getLinearVelocity() + f * rigid.getLinearFactor()); break;
    }
    rigid.activate(true);
}

bool PhysicsWorld::IsBodySleeping(const RigidBody& body) const {
    const BodyRecord& rec = _impl->RecordOf(body);
    return rec.inWorld && !rec.kinematic && !rec.rigid->isActive();
}

void PhysicsWorld::WakeBody(RigidBody& body) {
    BodyRecord& rec = _impl->RecordOf(body);
    if (rec.inWorld && !rec.kinematic) rec.rigid->activate(true);
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepCapsule(const Collider& mover, const ColliderGeometry& capsule,
                                                                 Vec3 direction, float distance) const {
    const Vec3 unit = direction.Normalized();
    if (mover._world != this || unit == Vec3::Zero() || !(distance > 0.0f)) return std::nullopt;
    SweepCallback callback(RulesFor(_impl->RecordOf(mover), _collisionMasks));
    const std::unique_ptr<btConvexShape> shape = CapsuleShape(capsule);
    const btTransform from = ToBt(capsule.position, capsule.rotation);
    const btTransform to = ToBt(capsule.position + unit * distance, capsule.rotation);
    _impl->world.convexSweepTest(shape.get(), from, to, callback, 0.0f);
    if (!callback.hit) return std::nullopt;
    SweepHit hit;
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = FromBt(callback.point);
    hit.normal = FromBt(callback.normal).Normalized();
    if (Vec3::Dot(hit.normal, unit) > 0.0f) hit.normal = -hit.normal;  // facing the mover
    hit.collider = callback.hit->collider;
    return hit;
}

std::optional<PhysicsWorld::Penetration> PhysicsWorld::DeepestPenetration(const Collider& mover,
                                                                          const ColliderGeometry& capsule) const {
    if (mover._world != this) return std::nullopt;
    const std::unique_ptr<btConvexShape> shape = CapsuleShape(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(ToBt(capsule.position, capsule.rotation));
    PenetrationCallback callback(RulesFor(_impl->RecordOf(mover), _collisionMasks), &probe);
    _impl->world.contactTest(&probe, callback);
    if (!callback.hit) return std::nullopt;
    Penetration penetration;
    penetration.normal = FromBt(callback.normal).Normalized();
    penetration.depth = callback.depth;
    penetration.collider = callback.hit->collider;
    return penetration;
}

void PhysicsWorld::FixedStep(float step) {
    _impl->Follow(true, step);
    _impl->world.stepSimulation(step, 0);
    _impl->WriteBack();
    const std::vector<Impl::Report> reports = _impl->BeginningContacts();
    for (const Impl::Report& report : reports) {
        _impl->Deliver(report, true);
        _impl->Deliver(report, false);
    }
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        RemoveCollider(*collider);
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        RemoveBody(*body);
    }
}

}  // namespace engine
