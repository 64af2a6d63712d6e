#pragma once
// Sets a component's or asset's authored field through the field registry, as content does, so
// that tests reach private authored values the same way a scene file would.
#include <string>
#include <typeindex>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"

namespace testing_support {

// An authored reference to `object`; null stands for a reference left unset.
inline engine::FieldValue RefTo(engine::Object* object) { return engine::FieldValue(object); }
inline engine::FieldValue RefTo(engine::Object& object) { return RefTo(&object); }

template <class V>
void SetAuthored(engine::Object& object, const std::string& field, V value) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(object)));
    ASSERT_NE(type, nullptr) << "unregistered type";
    const engine::FieldInfo* info = type->FindField(field);
    ASSERT_NE(info, nullptr) << type->name << " has no field " << field;
    info->set(object, engine::FieldValue(std::move(value)));
}

}  // namespace testing_support
