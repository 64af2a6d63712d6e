#pragma once
// The argument a binding passes to the operation it calls.
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class UiArgumentKind {
    None,    // the operation takes nothing
    Text,    // a string
    Number,  // a float or an int
    Object,  // a scene object or a component of it (a canvas group, a slider, ...)
};

const char* UiArgumentKindName(UiArgumentKind kind);

struct UiArgument {
    UiArgumentKind kind = UiArgumentKind::None;
    std::string text;     // Text
    float number = 0.0f;  // Number
    Ref<Object> object;   // Object: missing when never set or destroyed since

    static UiArgument OfText(std::string value) { return {UiArgumentKind::Text, std::move(value), 0.0f, {}}; }
    static UiArgument OfNumber(float value) { return {UiArgumentKind::Number, {}, value, {}}; }
    static UiArgument OfObject(Object& value) { return {UiArgumentKind::Object, {}, 0.0f, Ref<Object>(&value)}; }
};

}  // namespace engine
