#include "engine/content/AssetFileWriter.h"

#include <charconv>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldRecord.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.15f is written 0.15, not as the
// double it widens to (0.15000000596046448).
Json Number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return Json::parse(std::string(text, result.ptr));
}

Json ToJson(const FieldInfo& field, FieldKind kind, const FieldValue& value) {
    switch (kind) {
        case FieldKind::Bool: return std::get<bool>(value.value);
        case FieldKind::Int: return std::get<int>(value.value);
        case FieldKind::Float: return Number(std::get<float>(value.value));
        case FieldKind::String: return std::get<std::string>(value.value);
        case FieldKind::Vec2: {
            const Vec2 v = std::get<Vec2>(value.value);
            return Json::array({Number(v.x), Number(v.y)});
        }
        case FieldKind::Vec3: {
            const Vec3 v = std::get<Vec3>(value.value);
            return Json::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case FieldKind::Color: {
            const ColorRGBA c = std::get<ColorRGBA>(value.value);
            return Json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
        }
        case FieldKind::Enum: {
            const int number = std::get<int>(value.value);
            // The name reads better and survives a reordering of the values.
            if (number >= 0 && static_cast<std::size_t>(number) < field.enumNames.size()) return field.enumNames[static_cast<std::size_t>(number)];
            return number;
        }
        case FieldKind::ObjectRef:
        case FieldKind::TemplateRef:
        case FieldKind::AssetRef: return nullptr;
        case FieldKind::Record: {
            // An object keyed by the record's field names, as content writes it.
            Json record = Json::object();
            const FieldList& values = std::get<FieldList>(value.value);
            if (!field.record) return record;
            for (std::size_t i = 0; i < field.record->fields.size() && i < values.size(); ++i) {
                const FieldInfo& member = field.record->fields[i];
                record[member.name] = ToJson(member, member.kind, values[i]);
            }
            return record;
        }
        case FieldKind::List: {
            Json list = Json::array();
            for (const FieldValue& item : std::get<FieldList>(value.value)) list.push_back(ToJson(field, field.elementKind, item));
            return list;
        }
    }
    return nullptr;
}

}  // namespace

std::string AssetFileWriter::DefaultsOf(const TypeInfo& type, const std::string& name) {
    const std::unique_ptr<Object> fresh = type.create();
    Json asset;
    asset["type"] = type.name;
    asset["name"] = name;
    for (const FieldInfo& field : type.fields) asset[field.name] = ToJson(field, field.kind, field.get(*fresh));
    Json file;
    file["assets"] = Json::array({asset});
    return file.dump(2) + "\n";
}

}  // namespace engine
