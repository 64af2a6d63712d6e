#pragma once
// Identity of engine objects, and the handle every non-owner holds.
//
// Each live object owns one slot of its thread's object table (ObjectTable.h), and is numbered
// and counted by the engine context current when it was made (EngineContext.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/EngineContext.h"
#include "engine/core/ObjectTable.h"

namespace engine {

class ObjectRegistry {
public:
    static bool IsAlive(ObjectHandle handle) { return ObjectTable::OfThisThread().IsAlive(handle); }
    static Object* Lookup(ObjectHandle handle) { return ObjectTable::OfThisThread().Lookup(handle); }
    // The objects of the current engine that are alive.
    static std::size_t LiveCount() { return EngineContext::Current().LiveObjects(); }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    // Unique within its engine for the whole run, never reused (pools and tests key by it).
    int InstanceId() const { return _instanceId; }
    // The context of the engine it was made in.
    EngineContext& OwningContext() const { return ObjectTable::OfThisThread().ContextOf(_handle); }
    virtual std::string Name() const = 0;
    // Marked by Destroy; the object is still reachable until the end-of-frame removal.
    bool IsMarkedForDestruction() const { return _markedForDestruction; }

private:
    friend class SceneLifecycle;  // Destroy() marks, the end-of-frame pass removes

    void MarkForDestruction() { _markedForDestruction = true; }

    ObjectHandle _handle;
    int _instanceId;
    bool _markedForDestruction = false;
};

// A reference to an object that the holder does not own. Missing when never set or when the
// object has been removed; Get() then yields null, never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: `Ref<T> r = nullptr` reads naturally
    template <class U>
    Ref(U* object) {  // NOLINT: implicit so that `Ref<Collider> c = &collider;` works
        if (object) {
            _object = object;
            _handle = static_cast<const Object*>(object)->Handle();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcasts

    T* Get() const { return ObjectRegistry::IsAlive(_handle) ? _object : nullptr; }
    bool IsMissing() const { return !ObjectRegistry::IsAlive(_handle); }
    explicit operator bool() const { return !IsMissing(); }
    // Reaching through a missing reference is a fault in the caller: test the Ref first.
    T* operator->() const {
        T* object = Get();
        RIPOSTE_ASSERT(object != nullptr, "reached through a missing Ref");
        return object;
    }
    ObjectHandle Handle() const { return _handle; }

    // Two references are equal when they name the same object (missing ones compare by handle).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _handle == other.Handle();
    }
    bool operator==(std::nullptr_t) const { return IsMissing(); }

private:
    T* _object = nullptr;
    ObjectHandle _handle;
};

// Missing test for a raw pointer that may point at a removed object.
template <class T>
bool IsMissing(const Ref<T>& ref) {
    return ref.IsMissing();
}

}  // namespace engine
