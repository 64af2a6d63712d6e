/*
 * Turns one authored field value into the JSON that content holds for it. Of goes by a kind handed
 * in beside the field, so that it can call itself: for a record's members, each with its own
 * FieldInfo, and for a list's items, which share the list's FieldInfo but take its elementKind.
 * Float parts go through Number, and nothing is kept between calls.
 */
#include "engine/content/FieldJson.h"

#include <charconv>
#include <string>

#include "engine/core/FieldRecord.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

FieldJson::Json FieldJson::Number(float value) {
    // The shortest form of a float needs at most 15 characters (sign, nine digits, point, "e-38"),
    // so the buffer can't run out.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // Parsing the digits keeps them: 2.0f gives "2" and becomes a whole number. An infinity or NaN
    // gives text that is not JSON, so parse throws.
    return Json::parse(std::string(text, result.ptr));
}

FieldJson::Json FieldJson::Of(const FieldInfo& field, FieldKind kind, const FieldValue& value) {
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
            if (number >= 0 && static_cast<std::size_t>(number) < field.enumNames.size())
                return field.enumNames[static_cast<std::size_t>(number)];
            // A number no name stands for is kept as it is: with three names, 3 or -1.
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
            // Values pair with fields by position; the shorter of the two lists ends the walk.
            for (std::size_t i = 0; i < field.record->fields.size() && i < values.size(); ++i) {
                const FieldInfo& member = field.record->fields[i];
                record[member.name] = Of(member, member.kind, values[i]);
            }
            return record;
        }
        case FieldKind::List: {
            Json list = Json::array();
            for (const FieldValue& item : std::get<FieldList>(value.value)) list.push_back(Of(field, field.elementKind, item));
            return list;
        }
    }
    return nullptr;
}

}  // namespace engine
