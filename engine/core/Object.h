#pragma once
// Identity of engine objects, and the handle every non-owner holds.
//
// Each live object owns one slot of a global table. Freeing an object bumps the slot's generation,
// so every handle to it tests as missing from then on: a constant-time read, no hashing, no lookup.
// The alternative, shared/weak pointers, would put ownership in the wrong place (the scene owns).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;       // 0 never names an object
    std::uint32_t generation = 0;  // matches the slot's generation while the object lives
    bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
}  // namespace detail

class ObjectRegistry {
public:
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle) {
        return handle.index != 0 && handle.index < _slots.size() && _slots[handle.index].generation == handle.generation;
    }
    static Object* Lookup(ObjectHandle handle) { return IsAlive(handle) ? _slots[handle.index].object : nullptr; }
    static std::size_t LiveCount() { return _liveCount; }

private:
    using Slot = detail::ObjectSlot;
    static inline std::vector<Slot> _slots{Slot{}};  // slot 0 is reserved
    static inline std::vector<std::uint32_t> _freeSlots;
    static inline std::size_t _liveCount = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    // Unique for the whole run, never reused (pools and tests key by it).
    int InstanceId() const { return _instanceId; }
    virtual std::string Name() const = 0;
    // Marked by Destroy; the object is still reachable until the end-of-frame removal.
    bool IsMarkedForDestruction() const { return _markedForDestruction; }

private:
    friend class SceneLifecycle;  // Destroy() marks, the end-of-frame pass removes

    void MarkForDestruction() { _markedForDestruction = true; }

    ObjectHandle _handle;
    int _instanceId;
    bool _markedForDestruction = false;
    static inline int _nextInstanceId = 1;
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
    bool operator==(const Ref<U>& other) const { return _handle == other.Handle(); }
    bool operator==(std::nullptr_t) const { return IsMissing(); }

private:
    T* _object = nullptr;
    ObjectHandle _handle;
};

// Missing test for a raw pointer that may point at a removed object.
template <class T>
bool IsMissing(const Ref<T>& ref) { return ref.IsMissing(); }

}  // namespace engine
