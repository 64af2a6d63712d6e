#pragma once
// An authored field's value as content writes it: the shortest decimal of a float, an enum by its
// name, a record keyed by its fields' names. Shared by the writers of new content files and of
// new objects in a scene file.
#include <nlohmann/json.hpp>

#include "engine/core/FieldValue.h"

namespace engine {

struct FieldInfo;

class FieldJson {
public:
    using Json = nlohmann::ordered_json;

    // References are written null: which text names an object depends on the file it is in.
    static Json Of(const FieldInfo& field, FieldKind kind, const FieldValue& value);
    // The shortest decimal that reads back as the same float: 0.15f is written 0.15, not as the
    // double it widens to (0.15000000596046448).
    static Json Number(float value);
};

}  // namespace engine
