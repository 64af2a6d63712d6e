#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position) {
        _localPosition = position;
        Touch();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation) {
        _localRotation = rotation.Normalized();
        Touch();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localRotation = Quat::Euler(degrees);
        Touch();
    }

    // Changes whenever the world pose or scale of this transform may have changed: a set of its
    // own or of any transform above it, or a new parent anywhere up the chain. Equal stamps mean
    // nothing moved in between, so that a reader (the physics world) can skip what stayed put.
    // Setting a value equal to the old one still counts as a change.
    std::uint64_t ChangeStamp() const {
        std::uint64_t stamp = _ownStamp;
        for (const Transform* t = _parent; t; t = t->_parent) stamp = stamp > t->_ownStamp ? stamp : t->_ownStamp;
        return stamp;
    }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // The scale the object has in the world, ignoring any rotation between the levels.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    Transform* Parent() const { return _parent; }
    // Re-parents; with keepWorldPose the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    Transform* Find(const std::string& path) const;  // "Child/Grandchild"
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();
    // "Root/Child/Grandchild"
    std::string Path() const;

private:
    friend class SceneObject;
    friend class SceneLifecycle;

    // Every set takes a fresh value of one counter for all transforms, so that the largest stamp
    // up the chain grows whenever anything in it changes. One counter per thread, shared by its
    // engines on purpose: a stamp only orders changes, no run sees its value, and one counter
    // keeps the order whichever engine is current when a transform is moved.
    static std::uint64_t NextStamp() {
        thread_local constinit std::uint64_t last = 0;
        return ++last;
    }
    void Touch() { _ownStamp = NextStamp(); }

    // What a reader of the world pose needs comes first, close together.
    std::uint64_t _ownStamp = NextStamp();  // when this transform's own values or parent last changed
    Transform* _parent = nullptr;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    std::vector<Transform*> _children;
    // The world pose as last worked out, at the change stamp it was worked out for: a step reads
    // a moved object's pose several times (its own code, its body, its collider), and each read
    // after the first costs a walk up the chain. Worked out the same way, so the same values.
    mutable std::uint64_t _positionStamp = 0;
    mutable Vec3 _position;
    mutable std::uint64_t _rotationStamp = 0;
    mutable Quat _rotation;
};

}  // namespace engine
