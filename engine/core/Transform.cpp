/*
 * Works out world poses from local values along the parent chain, and keeps that chain consistent
 * when objects are re-parented. Only local values are authoritative: world setters convert into
 * the parent's space, and world position and rotation are caches checked against ChangeStamp. Each
 * change must therefore end in Touch, or this transform and those below it would go on serving old
 * poses.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

Vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    // Stamps given out start at 1, so the initial 0 in _positionStamp never matches and the first
    // read always computes.
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != _positionStamp) {
        _position = _parent->TransformPoint(_localPosition);
        _positionStamp = stamp;
    }
    return _position;
}

// Where an ancestor has a zero scale on an axis, the inverse gives 0 there, so the requested
// position may not be reached.
void Transform::SetPosition(Vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Touch();
}

Quat Transform::Rotation() const {
    if (!_parent) return _localRotation;
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != _rotationStamp) {
        // Normalized so that rounding doesn't build up down a deep chain.
        _rotation = (_parent->Rotation() * _localRotation).Normalized();
        _rotationStamp = stamp;
    }
    return _rotation;
}

void Transform::SetRotation(Quat rotation) {
    _localRotation = _parent ? (_parent->Rotation().Inverse() * rotation).Normalized() : rotation.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const { return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale; }

// Scale, then rotate, then move, at each level. Unrotated, with scale 2 and position x = 1, local
// x = 3 becomes 3 * 2 + 1 = 7.
Vec3 Transform::TransformPoint(Vec3 local) const {
    // Up the chain in a loop: the same steps in the same order as one call per ancestor, cheaper.
    Vec3 point = local;
    for (const Transform* t = this; t; t = t->_parent) point = t->_localRotation * Vec3::Scale(point, t->_localScale) + t->_localPosition;
    return point;
}

// Recurses to the root first, then undoes each level in reverse order: x = 7 from the example
// above gives (7 - 1) / 2 = 3.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = _localRotation.Inverse() * (inParent - _localPosition);
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y), safeDivide(unrotated.z, _localScale.z)};
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // IsChildOf also holds for the transform itself, so parenting to itself is refused too.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking, while the old parent still defines the world pose.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    Touch();
    // An object put under a dying one goes with it, as a child it would have had all along. It
    // is marked before it can wake up, so a removal hook that spawns under itself can't go on forever.
    if (_parent && _parent->GetSceneObject().IsMarkedForDestruction()) Destroy(GetSceneObject());
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3::One();
        // World scale 2 under a parent scale of 4 gives 0.5 locally. Under a zero scale no local
        // value can restore it, so the world value is kept.
        auto safeDivide = [](float v, float s) { return s == 0.0f ? v : v / s; };
        _localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
        Touch();
    }
    // Comes last so that anything it wakes reads the final pose.
    GetSceneObject().RefreshActiveInHierarchy();
}

// Searches below this transform, inactive children included. A same-named sibling is tried when
// the rest of the path fails: with two children "A", "A/B" finds the B under the second if the
// first has none.
Transform* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetSceneObject().Name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// Begins with the root's own name, which Find called on the root doesn't expect: for "A/B", the
// root A finds "B".
std::string Transform::Path() const {
    std::string path = GetSceneObject().Name();
    for (const Transform* t = _parent; t; t = t->_parent) path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

}  // namespace engine
