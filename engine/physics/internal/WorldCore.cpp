#include "engine/physics/internal/WorldCore.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodySettings.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderShapes.h"

namespace engine::internal {

unsigned MaskOfLayers(const LayerMasks& masks, unsigned layerBits) {
    unsigned mask = 0;
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        if (layerBits & (1u << layer)) mask |= masks[static_cast<std::size_t>(layer)];
    }
    return mask;
}

namespace {

// Parts of two compound bodies, or a part and another object, whose layers ignore each other
// make no contact. Bullet asks this for each child pair (its hook is a plain function).
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!ra || !rb || !ra->masks) return true;
    return LayersCollide(*ra->masks, ra->layer, rb->layer);
}

bool SameAncestors(const Transform& t, const std::vector<const Transform*>& ancestors) {
    std::size_t i = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent(), ++i) {
        if (i >= ancestors.size() || ancestors[i] != p) return false;
    }
    return i == ancestors.size();
}

// Bullet's proxies carry the layer filter as plain ints; these are the same bits.
int FilterBits(unsigned bits) { return static_cast<int>(bits); }

// A Bullet object made anew in its own memory: the state of a fresh one, without an allocation.
template <class T, class... Args>
void Remake(T& object, Args&&... args) {
    object.~T();
    ::new (static_cast<void*>(&object)) T(std::forward<Args>(args)...);
}

// A disabled component's record waits in the world's spare list; its slot says where, below -1.
int SpareSlot(std::size_t index) { return -2 - static_cast<int>(index); }
std::size_t SpareIndex(int slot) { return static_cast<std::size_t>(-2 - slot); }

bool BeingDestroyed(const Component& c) { return c.IsMarkedForDestruction() || c.GetSceneObject().IsMarkedForDestruction(); }

}  // namespace

template <class Record, class C>
std::unique_ptr<Record> WorldCore::TakeSpare(std::vector<std::unique_ptr<Record>>& spares, C& component) {
    if (component._worldSlot > -2) return nullptr;
    const std::size_t index = SpareIndex(component._worldSlot);
    if (index >= spares.size() || spares[index]->self.Get() != &component) return nullptr;
    std::unique_ptr<Record> record = std::move(spares[index]);
    spares[index] = std::move(spares.back());
    spares.pop_back();
    if (index < spares.size()) {
        if (auto* moved = spares[index]->self.Get()) moved->_worldSlot = SpareSlot(index);
    }
    component._worldSlot = -1;
    return record;
}

template <class Record, class C>
void WorldCore::KeepSpare(std::vector<std::unique_ptr<Record>>& spares, std::size_t& sweep, std::unique_ptr<Record> record, C& component) {
    component._worldSlot = -1;
    if (BeingDestroyed(component)) return;
    for (int i = 0; i < 2 && !spares.empty(); ++i) {
        if (sweep >= spares.size()) sweep = 0;
        if (spares[sweep]->self) {
            ++sweep;
            continue;
        }
        spares[sweep] = std::move(spares.back());
        spares.pop_back();
        if (sweep < spares.size()) {
            if (auto* moved = spares[sweep]->self.Get()) moved->_worldSlot = SpareSlot(sweep);
        }
    }
    component._worldSlot = SpareSlot(spares.size());
    spares.push_back(std::move(record));
}

WorldCore::WorldCore() {
    _masks.fill(PhysicsWorld::ALL_LAYERS);
    _filter.core = this;
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
    // New pairs are found once per step, tree against tree, rather than by a tree query for every
    // moved box: bullets move every step, and a thousand queries cost more than one traversal.
    _broadphase.m_deferedcollide = true;
    _world.setGravity(ToBt(_gravity));
    // Static colliders only get new boxes when they move (Follow does that).
    _world.setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

WorldCore::~WorldCore() {
    // Bullet's world reaches into every object it still holds when it goes; hand them back first.
    for (auto& body : _bodies) {
        if (body->inWorld) _world.removeRigidBody(body->rigid.get());
    }
    for (auto& rec : _colliders) {
        if (rec->object) _world.removeCollisionObject(rec->object.get());
    }
    // Components still registered (none, normally: the scene tears down first) must not point here.
    for (auto& rec : _colliders) {
        rec->collider->_world = nullptr;
        rec->collider->_worldSlot = -1;
    }
    for (auto& body : _bodies) {
        body->body->_world = nullptr;
        body->body->_worldSlot = -1;
    }
    for (auto& rec : _spareColliders) {
        if (Collider* c = rec->self.Get()) c->_worldSlot = -1;
    }
    for (auto& body : _spareBodies) {
        if (RigidBody* b = body->self.Get()) b->_worldSlot = -1;
    }
}

const ColliderRecord& WorldCore::RecordOf(const Collider& c) const { return MutableRecordOf(c); }

ColliderRecord& WorldCore::MutableRecordOf(const Collider& c) const {
    RIPOSTE_ASSERT(c._world == this, "a collider of another world, or of none");
    RIPOSTE_ASSERT(c._worldSlot >= 0 && static_cast<std::size_t>(c._worldSlot) < _colliders.size(),
                   "a collider's record slot out of range");
    ColliderRecord& rec = *_colliders[static_cast<std::size_t>(c._worldSlot)];
    RIPOSTE_ASSERT(rec.collider == &c, "a collider's record slot holds another collider");
    return rec;
}

BodyRecord& WorldCore::RecordOf(const RigidBody& b) const {
    RIPOSTE_ASSERT(b._world == this, "a rigid body of another world, or of none");
    RIPOSTE_ASSERT(b._worldSlot >= 0 && static_cast<std::size_t>(b._worldSlot) < _bodies.size(), "a rigid body's record slot out of range");
    BodyRecord& rec = *_bodies[static_cast<std::size_t>(b._worldSlot)];
    RIPOSTE_ASSERT(rec.body == &b, "a rigid body's record slot holds another body");
    return rec;
}

bool WorldCore::Owns(const Collider& c) const { return c._world == this; }

bool WorldCore::Holds(const Collider& c) const { return c._world == this && !c.IsMarkedForDestruction(); }

bool WorldCore::ShouldPair(const btBroadphaseProxy* pa, const btBroadphaseProxy* pb) const {
    // The layer matrix first, from the bits each proxy carries: most pairs end here (bullets of a
    // layer that ignores itself, for one) without looking at a record.
    if ((pa->m_collisionFilterGroup & pb->m_collisionFilterMask) == 0 || (pb->m_collisionFilterGroup & pa->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* oa = static_cast<const btCollisionObject*>(pa->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pb->m_clientObject);
    const int fa = oa->getUserIndex2();
    const int fb = ob->getUserIndex2();
    if ((fa & PAIR_HAS_BODY) && (fb & PAIR_HAS_BODY)) {
        auto bodyOf = [](const btCollisionObject* o) {
            const ColliderRecord* rec = StandaloneOf(o);
            return rec ? rec->body : BodyOf(o);
        };
        if (bodyOf(oa) == bodyOf(ob)) return false;  // parts of one body
    }
    if ((fa | fb) & PAIR_TRIGGER) return ((fa | fb) & PAIR_MOVING) != 0;
    return ((fa | fb) & PAIR_DYNAMIC) != 0;  // only dynamic bodies respond to or report solid contacts
}

BodyRecord* WorldCore::FindBody(const Collider& collider) const {
    for (SceneObject* o = &collider.GetSceneObject(); o; o = o->ParentObject()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && body->_world == this && !body->IsMarkedForDestruction()) return &RecordOf(*body);
        }
    }
    return nullptr;
}

void WorldCore::AddToBullet(ColliderRecord& rec) {
    int flags = 0;
    if (rec.trigger) flags |= PAIR_TRIGGER;
    if (rec.Moving()) flags |= PAIR_MOVING;
    if (rec.body) flags |= PAIR_HAS_BODY;
    rec.object->setUserIndex2(flags);
    _world.addCollisionObject(rec.object.get(), FilterBits(LayerBit(rec.layer)), FilterBits(MaskOf(_masks, rec.layer)));
}

void WorldCore::AddToBullet(BodyRecord& body) {
    body.rigid->setUserIndex2(PAIR_MOVING | PAIR_HAS_BODY | (body.kinematic ? 0 : PAIR_DYNAMIC));
    _world.addRigidBody(body.rigid.get(), FilterBits(body.layerBits), FilterBits(MaskOfLayers(_masks, body.layerBits)));
    body.inWorld = true;
}

void WorldCore::AddOwnObject(ColliderRecord& rec) {
    std::unique_ptr<btCollisionObject> object = std::move(rec.spareObject);
    if (object) {
        Remake(*object);
    } else {
        object = std::make_unique<btCollisionObject>();
    }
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
    rec.object = std::move(object);
    AddToBullet(rec);
}

void WorldCore::Build(ColliderRecord& rec) {
    Collider& c = *rec.collider;
    const Transform& t = c.GetTransform();
    rec.stamp = t.ChangeStamp();
    const ColliderGeometry built = rec.geometry;  // what rec.shape was made for, if there is one
    rec.geometry = c.Geometry();
    rec.trigger = c.IsTrigger();
    rec.layer = c.GetSceneObject().Layer();
    rec.ancestors.clear();
    for (const Transform* p = t.Parent(); p; p = p->Parent()) rec.ancestors.push_back(p);
    rec.body = rec.isController ? nullptr : FindBody(c);
    // A box, sphere or capsule of the same size is the same shape: kept, a collider enabled again
    // makes none. A mesh's shape depends on its body too (a hull on one); it is always made anew.
    const bool sameShape = rec.shape && rec.geometry.shape != ColliderShape::Mesh && rec.geometry.SameShape(built);
    if (!sameShape) BuildShape(rec, _warnedConcaveOnBody);
    if (rec.body) {
        rec.body->attached.push_back(&rec);
        rec.localPose = ToBt(rec.body->position, rec.body->rotation).inverse() * ToBt(rec.geometry.position, rec.geometry.rotation);
    }
    if (rec.InBodyShape()) {
        MarkDirty(*rec.body);
    } else {
        AddOwnObject(rec);
    }
    c._attachedBody = rec.body ? rec.body->body : nullptr;
}

void WorldCore::Unbuild(ColliderRecord& rec) {
    if (rec.object) {
        _world.removeCollisionObject(rec.object.get());
        rec.spareObject = std::move(rec.object);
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
    // Other shapes stay for the next Build, which keeps them when the size is the same.
    if (rec.geometry.shape == ColliderShape::Mesh) {
        rec.shape.reset();
        rec.meshArrays.reset();
    }
}

void WorldCore::Rebuild(ColliderRecord& rec, bool forgetContacts) {
    if (forgetContacts) _contacts.Forget(rec.id);
    Unbuild(rec);
    Build(rec);
}

void WorldCore::RemoveRigid(BodyRecord& body) {
    if (!body.inWorld) return;
    if (!body.kinematic) {
        // The motion goes back to the component, to be taken up again when the body is rebuilt.
        body.body->_velocity = FromBt(body.rigid->getLinearVelocity());
        body.body->_angularVelocity = FromBt(body.rigid->getAngularVelocity());
    }
    _world.removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

void WorldCore::RebuildBody(BodyRecord& r) {
    RigidBody& component = *r.body;
    RemoveRigid(r);
    const Vec3 velocity = component._velocity;
    const Vec3 angular = component._angularVelocity;
    const Transform& t = component.GetTransform();
    r.stamp = t.ChangeStamp();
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
    if (!r.rigid || r.remakeRigid) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        if (r.rigid) {
            Remake(*r.rigid, info);
        } else {
            r.rigid = std::make_unique<btRigidBody>(info);
        }
        r.rigid->setUserPointer(&r);
        r.rigid->setUserIndex(BODY);
        r.remakeRigid = false;
    }
    btRigidBody& rigid = *r.rigid;
    rigid.setCollisionShape(shape);
    oldCompound.reset();
    ApplyBodySettings(r, _gravity);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setLinearVelocity(r.kinematic ? btVector3(0, 0, 0) : ToBt(velocity));
    rigid.setAngularVelocity(r.kinematic ? btVector3(0, 0, 0) : ToBt(angular));
    rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
    rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    rigid.clearForces();
    // A kinematic body without solid colliders is only a pose for its triggers; Bullet needn't know it.
    if (!r.solids.empty() || !r.kinematic) AddToBullet(r);
    r.dirty = false;
}

void WorldCore::MarkDirty(BodyRecord& body) {
    if (body.dirty) return;
    body.dirty = true;
    _dirtyBodies.push_back(&body);
}

void WorldCore::FlushBodies() {
    while (!_dirtyBodies.empty()) {
        BodyRecord* body = _dirtyBodies.back();
        _dirtyBodies.pop_back();
        if (body->dirty) RebuildBody(*body);
    }
}

void WorldCore::RefilterAll() {
    // Bullet filters a pair once, when it forms; new rules need every pair formed anew (and every
    // proxy its new mask).
    for (auto& rec : _colliders) {
        if (!rec->object) continue;
        _world.removeCollisionObject(rec->object.get());
        AddToBullet(*rec);
    }
    for (auto& body : _bodies) {
        if (!body->inWorld) continue;
        _world.removeRigidBody(body->rigid.get());
        AddToBullet(*body);
    }
}

void WorldCore::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    for (auto& body : _bodies) {
        // Bullet passes new gravity to awake bodies only; the others wake to fall.
        if (body->inWorld && !body->kinematic && body->body->UseGravity()) {
            body->rigid->activate(true);
            body->rigid->setGravity(ToBt(gravity));
        }
    }
}

void WorldCore::SetLayersCollide(int layerA, int layerB, bool collide) {
    RIPOSTE_ASSERT(layerA >= 0 && layerA < Layers::COUNT && layerB >= 0 && layerB < Layers::COUNT,
                   "layer numbers are checked by the caller");
    auto set = [&](int row, int column) {
        unsigned& mask = _masks[static_cast<std::size_t>(row)];
        mask = collide ? mask | (1u << column) : mask & ~(1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    RefilterAll();
}

// ---- Following the transforms ----

void WorldCore::FollowBody(BodyRecord& r, bool stepping, float step) {
    if (r.followPass == _followPass) return;
    r.followPass = _followPass;
    ++_bodiesFollowed;
    const Transform& t = *r.transform;
    const std::uint64_t stamp = t.ChangeStamp();
    if (stamp == r.stamp) {
        // Untouched since last followed: a kinematic body stood still.
        if (stepping) r.kinematicVelocity = Vec3::Zero();
    } else {
        r.stamp = stamp;
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        const bool moved = !(p == r.position) || !(q == r.rotation);
        if (stepping) r.kinematicVelocity = r.kinematic ? (p - r.position) / step : Vec3::Zero();
        if (moved) {
            r.position = p;
            r.rotation = q;
            if (r.inWorld) {
                btRigidBody& rigid = *r.rigid;
                rigid.setWorldTransform(ToBt(p, q));
                if (!r.kinematic) {
                    // Placed by the game: a teleport, not a motion.
                    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
                    rigid.activate(true);
                }
                if (!stepping) _world.updateSingleAabb(&rigid);
            }
        }
    }
    if (r.inWorld) r.velocityBeforeStep = r.kinematic ? r.kinematicVelocity : FromBt(r.rigid->getLinearVelocity());
}

void WorldCore::Follow(bool stepping, float step) {
    ++_followPass;
    _bodiesFollowed = 0;
    // Each body just before its first collider, while their transform (often one and the same)
    // is still at hand; then the bodies without colliders. By index: a rebuild never adds or
    // removes records.
    // The records, components and transforms of a step's followers lie all over the heap, and
    // waiting for each in turn was most of the follow: ask for the next ones early.
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        if (i + 2 * PREFETCH_AHEAD < _colliders.size()) PrefetchObject(_colliders[i + 2 * PREFETCH_AHEAD].get());
        if (i + PREFETCH_AHEAD < _colliders.size()) {
            const ColliderRecord& next = *_colliders[i + PREFETCH_AHEAD];
            PrefetchObject(next.transform);
            PrefetchObject(next.sceneObject);
            PrefetchObject(next.collider);
            if (next.body) PrefetchObject(next.body);
        }
        ColliderRecord& rec = *_colliders[i];
        if (rec.body) FollowBody(*rec.body, stepping, step);
        Follow(rec, stepping);
    }
    if (_bodiesFollowed < _bodies.size()) {
        for (auto& body : _bodies) FollowBody(*body, stepping, step);
    }
    FlushBodies();
}

void WorldCore::Follow(ColliderRecord& rec, bool stepping) {
    const Collider& c = *rec.collider;
    const bool flagsChanged = c.IsTrigger() != rec.trigger || rec.sceneObject->Layer() != rec.layer;
    const Transform& t = *rec.transform;
    const std::uint64_t stamp = t.ChangeStamp();
    // Sizes are rebuilt when set (ShapeChanged); only a pose, a parent or the flags change silently.
    if (!flagsChanged && stamp == rec.stamp) return;
    rec.stamp = stamp;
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
        if (!stepping || !rec.object->isActive()) _world.updateSingleAabb(rec.object.get());
    } else if (rec.body) {
        rec.geometry = g;
        // A body listed for rebuilding still holds the shapes of parts rebuilt since; its rebuild
        // places every part from its geometry anyway.
        if (rec.body->dirty) return;
        const btTransform local = ToBt(rec.body->position, rec.body->rotation).inverse() * ToBt(g.position, g.rotation);
        if (SamePose(local, rec.localPose)) return;
        rec.localPose = local;
        if (rec.body->compound) {
            rec.body->compound->updateChildTransform(rec.childIndex, local, true);
        } else {
            MarkDirty(*rec.body);  // the one shape is now off the body's origin: it needs a compound
        }
    }
}

void WorldCore::WriteBack() {
    // In the order of the records (the order the bodies were enabled in), as before.
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        if (i + PREFETCH_AHEAD < _bodies.size()) Prefetch(_bodies[i + PREFETCH_AHEAD].get());
        BodyRecord* r = _bodies[i].get();
        if (!r->inWorld || r->kinematic || !r->rigid->isActive()) continue;
        const btTransform& pose = r->rigid->getWorldTransform();
        Transform& t = r->body->GetTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        r->position = t.Position();
        r->rotation = t.Rotation();
        // The body itself is where its transform says; its colliders still follow at the next step.
        r->stamp = t.ChangeStamp();
    }
}

void WorldCore::Simulate(float step) {
    _world.stepSimulation(step, 0);
    WriteBack();
}

const std::vector<ContactReport>& WorldCore::BeginningContacts() { return _contacts.BeginningContacts(_world, _dispatcher, _masks); }

std::vector<Collider*> WorldCore::TouchingColliders(const SceneObject& receiver) const {
    // The same sides as ContactDelivery hands reports to.
    std::vector<int> own;
    for (const auto& rec : _colliders) {
        const SceneObject* bodyObject = rec->body ? &rec->body->body->GetSceneObject() : nullptr;
        if (rec->sceneObject == &receiver || bodyObject == &receiver) own.push_back(rec->id);
    }
    std::sort(own.begin(), own.end());
    const std::vector<int> partners = _contacts.PartnersOf(own);
    std::vector<std::pair<int, Collider*>> found;
    for (const auto& rec : _colliders) {
        if (std::binary_search(partners.begin(), partners.end(), rec->id) && !rec->collider->IsMarkedForDestruction()) {
            found.emplace_back(rec->id, rec->collider);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const auto& [id, collider] : found) colliders.push_back(collider);
    return colliders;
}

// ---- The components ----

void WorldCore::AddCollider(Collider& collider) {
    if (collider._world) return;
    std::unique_ptr<ColliderRecord> rec = TakeSpare(_spareColliders, collider);
    if (!rec) {
        rec = std::make_unique<ColliderRecord>();
        rec->collider = &collider;
        rec->self = &collider;
        rec->transform = &collider.GetTransform();
        rec->sceneObject = &collider.GetSceneObject();
        rec->masks = &_masks;
        rec->id = collider.InstanceId();
        rec->isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    }
    collider._world = this;
    collider._worldSlot = static_cast<int>(_colliders.size());
    ColliderRecord& ref = *rec;
    _colliders.push_back(std::move(rec));
    Build(ref);
    FlushBodies();
}

void WorldCore::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    const auto slot = static_cast<std::size_t>(collider._worldSlot);
    ColliderRecord& rec = MutableRecordOf(collider);
    _contacts.Forget(rec.id);
    Unbuild(rec);
    std::swap(_colliders[slot], _colliders.back());
    _colliders[slot]->collider->_worldSlot = static_cast<int>(slot);
    std::unique_ptr<ColliderRecord> kept = std::move(_colliders.back());
    _colliders.pop_back();
    collider._world = nullptr;
    collider._attachedBody = nullptr;
    KeepSpare(_spareColliders, _sweepColliders, std::move(kept), collider);
    FlushBodies();
}

void WorldCore::RefreshCollider(Collider& collider) {
    if (collider._world != this) return;
    ColliderRecord& rec = MutableRecordOf(collider);
    Rebuild(rec, collider.IsTrigger() != rec.trigger);
    FlushBodies();
}

void WorldCore::ControllerMoved(Collider& controller) {
    if (controller._world != this) return;
    ColliderRecord& rec = MutableRecordOf(controller);
    RIPOSTE_ASSERT(rec.object != nullptr, "a character controller without its own collision object");
    if (!rec.object) return;
    rec.geometry = controller.Geometry();
    rec.stamp = controller.GetTransform().ChangeStamp();
    rec.object->setWorldTransform(ToBt(rec.geometry.position, rec.geometry.rotation));
    _world.updateSingleAabb(rec.object.get());
}

void WorldCore::AddBody(RigidBody& body) {
    if (body._world) return;
    std::unique_ptr<BodyRecord> rec = TakeSpare(_spareBodies, body);
    if (rec) {
        // As a new record would start; its Bullet body is made anew at the rebuild below.
        rec->stamp = 0;
        rec->followPass = 0;
        rec->kinematic = false;
        rec->kinematicVelocity = Vec3::Zero();
        rec->velocityBeforeStep = Vec3::Zero();
        rec->layerBits = 0;
        rec->compound.reset();
        rec->remakeRigid = rec->rigid != nullptr;
    } else {
        rec = std::make_unique<BodyRecord>();
        rec->body = &body;
        rec->self = &body;
        rec->transform = &body.GetTransform();
    }
    rec->position = body.GetTransform().Position();
    rec->rotation = body.GetTransform().Rotation();
    body._world = this;
    body._worldSlot = static_cast<int>(_bodies.size());
    _bodies.push_back(std::move(rec));
    MarkDirty(*_bodies.back());
    // Colliders below that belonged to a body further up, or were static, move with this one now.
    TakeCollidersBelow(body.GetSceneObject());
    FlushBodies();
}

void WorldCore::RemoveBody(RigidBody& body) {
    if (body._world != this) return;
    const auto slot = static_cast<std::size_t>(body._worldSlot);
    BodyRecord& rec = RecordOf(body);
    RemoveRigid(rec);
    // Listed in the world's scratch list, whose storage stays: no list is allocated here.
    _detached.assign(rec.attached.begin(), rec.attached.end());
    const std::vector<ColliderRecord*>& moved = _detached;
    for (ColliderRecord* c : moved) c->body = nullptr;  // the shapes stay; they are rebuilt below
    rec.attached.clear();
    rec.solids.clear();
    rec.dirty = false;
    body._world = nullptr;
    std::swap(_bodies[slot], _bodies.back());
    _bodies[slot]->body->_worldSlot = static_cast<int>(slot);
    std::erase(_dirtyBodies, &rec);
    std::unique_ptr<BodyRecord> kept = std::move(_bodies.back());
    _bodies.pop_back();
    KeepSpare(_spareBodies, _sweepBodies, std::move(kept), body);
    for (ColliderRecord* c : moved) Rebuild(*c, false);
    FlushBodies();
}

void WorldCore::TakeCollidersBelow(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->IsMarkedForDestruction() || collider->_world != this) continue;
        ColliderRecord& cr = MutableRecordOf(*collider);
        if (!cr.isController && FindBody(*collider) != cr.body) Rebuild(cr, false);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) TakeCollidersBelow(object.ChildObject(i));
}

void WorldCore::RefreshBody(RigidBody& body) {
    if (body._world != this) return;
    BodyRecord& rec = RecordOf(body);
    if (rec.kinematic != body.IsKinematic()) {
        // Bullet pairs a body for its mode once; a new mode needs the body added anew.
        MarkDirty(rec);
        FlushBodies();
        return;
    }
    if (!rec.rigid) return;
    ApplyBodySettings(rec, _gravity);
    if (!rec.kinematic) rec.rigid->activate(true);
}

Vec3 WorldCore::BodyVelocity(const RigidBody& body) const {
    const BodyRecord& rec = RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return rec.kinematicVelocity;
    return FromBt(rec.rigid->getLinearVelocity());
}

void WorldCore::SetBodyVelocity(RigidBody& body, Vec3 velocity) {
    BodyRecord& rec = RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return;
    rec.rigid->setLinearVelocity(ToBt(velocity));
    rec.rigid->activate(true);
}

Vec3 WorldCore::BodyAngularVelocity(const RigidBody& body) const {
    const BodyRecord& rec = RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return Vec3::Zero();
    return FromBt(rec.rigid->getAngularVelocity());
}

void WorldCore::SetBodyAngularVelocity(RigidBody& body, Vec3 velocity) {
    BodyRecord& rec = RecordOf(body);
    if (rec.kinematic || !rec.inWorld) return;
    rec.rigid->setAngularVelocity(ToBt(velocity));
    rec.rigid->activate(true);
}

void WorldCore::AddBodyForce(RigidBody& body, Vec3 force, ForceMode mode) {
    BodyRecord& rec = RecordOf(body);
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

bool WorldCore::IsBodySleeping(const RigidBody& body) const {
    const BodyRecord& rec = RecordOf(body);
    return rec.inWorld && !rec.kinematic && !rec.rigid->isActive();
}

void WorldCore::WakeBody(RigidBody& body) {
    BodyRecord& rec = RecordOf(body);
    if (rec.inWorld && !rec.kinematic) rec.rigid->activate(true);
}

}  // namespace engine::internal
