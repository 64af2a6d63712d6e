/*
 * Maps values to type tags and tags to names, relying on the tags running from 1 without gaps in
 * the order of the variant's alternatives.
 */
#include "engine/serialization/GraphValue.h"

namespace engine {

// Catches an added or removed alternative, but not a reordered one, which would shift the tags.
static_assert(std::variant_size_v<GraphValue> == 7, "a new alternative needs a ValueType");

ValueType ValueTypeOf(const GraphValue& value) { return static_cast<ValueType>(value.index() + 1); }

const char* ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Bool: return "bool";
        case ValueType::Int32: return "int32";
        case ValueType::Int64: return "int64";
        case ValueType::Float32: return "float32";
        case ValueType::Float64: return "float64";
        case ValueType::String: return "string";
        case ValueType::Reference: return "reference";
    }
    return "unknown";
}

bool IsKnownValueType(std::uint8_t tag) {
    return tag >= static_cast<std::uint8_t>(ValueType::Bool) && tag <= static_cast<std::uint8_t>(ValueType::Reference);
}

}  // namespace engine
