/*
 * Creates a fresh object of the type and writes each of its field values as JSON, so the defaults
 * come from the object itself and need no second list to keep in step.
 */
#include "engine/content/AssetFileWriter.h"

#include <memory>
#include <string>

#include "engine/content/FieldJson.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string AssetFileWriter::DefaultsOf(const TypeInfo& type, const std::string& name) {
    const std::unique_ptr<Object> fresh = type.create();
    FieldJson::Json asset;
    asset["type"] = type.name;
    asset["name"] = name;
    for (const FieldInfo& field : type.fields) asset[field.name] = FieldJson::Of(field, field.kind, field.get(*fresh));
    FieldJson::Json file;
    file["assets"] = FieldJson::Json::array({asset});
    return file.dump(2) + "\n";
}

}  // namespace engine
