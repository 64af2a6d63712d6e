#pragma once
// The value of one authored field, as content holds it: loading writes it into a component,
// template copies read it from one component and write it into another.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Object;

// A Record is a plain authored struct (engine/core/FieldRecord.h); its value is a FieldList of its
// field values in declaration order.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Enum, ObjectRef, TemplateRef, AssetRef, List, Record };

const char* FieldKindName(FieldKind kind);

struct FieldValue;
using FieldList = std::vector<FieldValue>;

// Object references travel as raw pointers only inside one load or copy; the component keeps a Ref.
struct FieldValue {
    std::variant<bool, int, float, std::string, Vec2, Vec3, ColorRGBA, Object*, FieldList> value;

    FieldValue() : value(false) {}
    template <class T>
    FieldValue(T v) : value(std::move(v)) {}  // NOLINT: values convert implicitly
};

}  // namespace engine
