/*
 * Converts a member to a FieldValue and back, with the conversion chosen at compile time from the
 * member's type. Each specialisation offers KIND, Describe, ToValue and FromValue, so the list
 * traits can work on their elements without knowing what they are. Plain types share
 * PlainFieldTraits, while the three reference kinds go through ReferenceOps and travel as Object
 * pointers. Given a value of the wrong type, plain members, enums and lists keep what they had,
 * but references become empty.
 */
#pragma once
// How each C++ member type maps to an authored field kind and back.
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldValue.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class DataAsset;  // only tested as a base, which may be incomplete
struct FieldInfo;

// A reference to a template object (content names templates; copies are made at run time).
struct TemplateRef {
    Ref<SceneObject> object;
    SceneObject* Get() const { return object.Get(); }
    bool IsMissing() const { return object.IsMissing(); }
    explicit operator bool() const { return !IsMissing(); }
    SceneObject* operator->() const { return Get(); }
};

// A reference to a data asset of type T.
template <class T>
struct AssetRef {
    Ref<T> asset;
    T* Get() const { return asset.Get(); }
    bool IsMissing() const { return asset.IsMissing(); }
    explicit operator bool() const { return !IsMissing(); }
    T* operator->() const { return Get(); }
};

// Takes the type as a type_index and two function pointers, so the definition needs no template:
// `accepts` tests whether an object is of the type, `pick` finds one on a scene object.
void DescribeReference(FieldInfo& info, std::type_index type, bool (*accepts)(const Object*), Object* (*pick)(SceneObject&));

// The primary template has no definition, so a member of an unsupported type fails to compile.
// Enable lets a specialisation cover a whole family of types by a condition, as the one for enums
// does.
template <class M, class Enable = void>
struct FieldTraits;

template <class M>
struct PlainFieldTraits {
    static void Describe(FieldInfo&) {}
    static FieldValue ToValue(const M& m) { return FieldValue(m); }
    static void FromValue(const FieldValue& v, M& m) {
        // Only the exact alternative matches, with no numeric conversion: a value holding the int
        // 3 leaves a float member untouched, so whoever builds the value must already have the
        // right type.
        if (const M* p = std::get_if<M>(&v.value)) m = *p;
    }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static constexpr FieldKind KIND = FieldKind::Bool;
};
template <>
struct FieldTraits<int> : PlainFieldTraits<int> {
    static constexpr FieldKind KIND = FieldKind::Int;
};
template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
    static constexpr FieldKind KIND = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static constexpr FieldKind KIND = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
    static constexpr FieldKind KIND = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
    static constexpr FieldKind KIND = FieldKind::Vec3;
};
template <>
struct FieldTraits<ColorRGBA> : PlainFieldTraits<ColorRGBA> {
    static constexpr FieldKind KIND = FieldKind::Color;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind KIND = FieldKind::Enum;
    static void Describe(FieldInfo&) {}
    // An enum travels in the int alternative, so the value alone can't be told from a plain int;
    // KIND makes the difference.
    static FieldValue ToValue(const E& e) { return FieldValue(static_cast<int>(e)); }
    static void FromValue(const FieldValue& v, E& e) {
        if (const int* p = std::get_if<int>(&v.value)) e = static_cast<E>(*p);
    }
};

template <class T>
struct ReferenceOps {
    // Null is refused, and a class derived from T is accepted.
    static bool Accepts(const Object* o) { return o && dynamic_cast<const T*>(o) != nullptr; }
    static Object* Pick(SceneObject& so) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &so;
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            // A data asset isn't found on a scene object, so there is nothing to pick.
            return nullptr;
        } else {
            return dynamic_cast<Object*>(so.GetComponent<T>());
        }
    }
    // A dynamic_cast also works when T is an interface that doesn't derive from Object: it crosses
    // to the Object part of the same instance.
    static Object* ToObject(const Ref<T>& r) { return dynamic_cast<Object*>(r.Get()); }
    static Ref<T> FromObject(const FieldValue& v) {
        Object* const* p = std::get_if<Object*>(&v.value);
        // A value that holds no object pointer, or a null one, gives an empty reference; an object
        // that isn't a T reaches the Ref as null.
        return (p && *p) ? Ref<T>(dynamic_cast<T*>(*p)) : Ref<T>();
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind KIND = FieldKind::ObjectRef;
    static void Describe(FieldInfo& info) { DescribeReference(info, typeid(T), &ReferenceOps<T>::Accepts, &ReferenceOps<T>::Pick); }
    static FieldValue ToValue(const Ref<T>& r) { return FieldValue(ReferenceOps<T>::ToObject(r)); }
    static void FromValue(const FieldValue& v, Ref<T>& r) { r = ReferenceOps<T>::FromObject(v); }
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind KIND = FieldKind::TemplateRef;
    static void Describe(FieldInfo& info) {
        DescribeReference(info, typeid(SceneObject), &ReferenceOps<SceneObject>::Accepts, &ReferenceOps<SceneObject>::Pick);
    }
    // The cast to Object* selects the variant alternative that FromObject looks for.
    static FieldValue ToValue(const TemplateRef& r) { return FieldValue(static_cast<Object*>(r.Get())); }
    static void FromValue(const FieldValue& v, TemplateRef& r) { r.object = ReferenceOps<SceneObject>::FromObject(v); }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    static constexpr FieldKind KIND = FieldKind::AssetRef;
    static void Describe(FieldInfo& info) { DescribeReference(info, typeid(T), &ReferenceOps<T>::Accepts, &ReferenceOps<T>::Pick); }
    static FieldValue ToValue(const AssetRef<T>& r) { return FieldValue(static_cast<Object*>(r.Get())); }
    static void FromValue(const FieldValue& v, AssetRef<T>& r) { r.asset = ReferenceOps<T>::FromObject(v); }
};

template <class X>
struct FieldTraits<std::vector<X>> {
    static constexpr FieldKind KIND = FieldKind::List;
    // A list is described by its element, so a list of references carries the element's type,
    // accept test and pick function.
    static void Describe(FieldInfo& info) { FieldTraits<X>::Describe(info); }
    static FieldValue ToValue(const std::vector<X>& list) {
        FieldList out;
        out.reserve(list.size());
        for (const X& x : list) out.push_back(FieldTraits<X>::ToValue(x));
        return FieldValue(std::move(out));
    }
    static void FromValue(const FieldValue& v, std::vector<X>& list) {
        const FieldList* items = std::get_if<FieldList>(&v.value);
        if (!items) return;
        // The incoming list replaces the old content, it isn't appended.
        list.clear();
        list.reserve(items->size());
        for (const FieldValue& item : *items) {
            // Each element starts from its default, so one of the wrong type keeps its place
            // instead of shifting the rest: 1, "a", 3 read into a vector of int gives 1, 0, 3.
            X x{};
            FieldTraits<X>::FromValue(item, x);
            list.push_back(std::move(x));
        }
    }
};

}  // namespace engine
