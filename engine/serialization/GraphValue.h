#pragma once
// The typed values an object graph can hold in a member.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// Names another object of the same graph by its position in the graph's object list.
struct ObjectRef {
    std::uint32_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};

// The tag written before each member value. The numbers are part of the stored format: never
// renumber them, only add new ones.
enum class ValueType : std::uint8_t {
    Bool = 1,
    Int32 = 2,
    Int64 = 3,
    Float32 = 4,
    Float64 = 5,
    String = 6,
    Reference = 7,
};

// Alternatives in the order of ValueType, so that a value's tag is its index plus one.
using GraphValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, ObjectRef>;

ValueType ValueTypeOf(const GraphValue& value);
// "int32", "float32", ... for messages; "unknown" for a number that is no ValueType.
const char* ValueTypeName(ValueType type);
bool IsKnownValueType(std::uint8_t tag);

// The ValueType of each alternative, for typed look-ups.
template <class T>
constexpr ValueType ValueTypeFor();
template <>
constexpr ValueType ValueTypeFor<bool>() {
    return ValueType::Bool;
}
template <>
constexpr ValueType ValueTypeFor<std::int32_t>() {
    return ValueType::Int32;
}
template <>
constexpr ValueType ValueTypeFor<std::int64_t>() {
    return ValueType::Int64;
}
template <>
constexpr ValueType ValueTypeFor<float>() {
    return ValueType::Float32;
}
template <>
constexpr ValueType ValueTypeFor<double>() {
    return ValueType::Float64;
}
template <>
constexpr ValueType ValueTypeFor<std::string>() {
    return ValueType::String;
}
template <>
constexpr ValueType ValueTypeFor<ObjectRef>() {
    return ValueType::Reference;
}

}  // namespace engine
