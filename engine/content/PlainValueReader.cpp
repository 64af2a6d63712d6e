/*
 * Reads JSON values into plain field values and throws a ContentError at the path of the first
 * thing that doesn't fit. Plain chooses by field kind: it first settles the value's shape, through
 * Expect or the Read methods, and then holds numbers against the field's limits. That order
 * matters, since the range checks read numbers without asking whether they are numbers.
 */
#include "engine/content/PlainValueReader.h"

#include <cmath>
#include <limits>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"

namespace engine {

using content_text::KindOf;
using content_text::Quote;

void PlainValueReader::Fail(const std::string& path, const std::string& problem) const { throw ContentError(_file, path, problem); }

// Hands `v` back so that a check and the read can stand in one expression. The caller works out
// `ok` beforehand, so that condition has to hold up for a value of any JSON type.
const PlainValueReader::Json& PlainValueReader::Expect(const Json& v, bool ok, const std::string& path, const std::string& what) const {
    if (!ok) Fail(path, "expected " + what + ", got " + KindOf(v));
    return v;
}

float PlainValueReader::ReadNumber(const Json& v, const std::string& path) const {
    Expect(v, v.is_number(), path, "a number");
    const double d = v.get<double>();
    // A NaN has to be caught here: it compares false with everything, so the size check below
    // would let it through.
    if (!std::isfinite(d)) Fail(path, "expected a finite number");
    // Narrowing a larger double to float is undefined (and would give infinity in practice).
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(path, "the number is outside the range of a float");
    return static_cast<float>(d);
}

Vec3 PlainValueReader::ReadVec3(const Json& v, const std::string& path) const {
    // The size is settled before indexing, because reading past the end of a const JSON array is
    // undefined.
    Expect(v, v.is_array() && v.size() == 3, path, "a list of three numbers");
    return {ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1"), ReadNumber(v[2], path + "/2")};
}

ColorRGBA PlainValueReader::ReadColor(const Json& v, const std::string& path) const {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // With only hex digits after the "#", stoi below can't meet a sign or a space, nor throw.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // "#ff8000" gives 255/255 = 1, 128/255 (about 0.502) and 0; without a fourth pair,
            // alpha is 1.
            auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        }
        Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(s));
    }
    Expect(v, v.is_array() && (v.size() == 3 || v.size() == 4), path, "a colour [r, g, b] or [r, g, b, a]");
    // Braces are evaluated left to right, so the first faulty channel is the one reported.
    ColorRGBA c{ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1"), ReadNumber(v[2], path + "/2"),
                v.size() == 4 ? ReadNumber(v[3], path + "/3") : 1.0f};
    // Only the list form needs this, as two hex digits can't go past 255/255. The error names the
    // whole colour, not the channel.
    for (float channel : {c.r, c.g, c.b, c.a}) {
        if (channel < 0.0f || channel > 1.0f) Fail(path, "colour channels lie in 0..1");
    }
    return c;
}

// `authored` is the number as the file gives it, compared in the type the limits are declared
// in: rounded to float first, a value at the least allowed could fall below it.
void PlainValueReader::CheckRange(const FieldInfo& field, double authored, const std::string& path) const {
    using content_text::Number;
    // Both limits are optional and inclusive. For a least of 0.7, an authored 0.7 passes as a
    // double; as a float it is about 0.69999999 and would be refused.
    if (field.min && authored < *field.min)
        Fail(path, "the value " + Number(authored) + " is below the least allowed " + Number(*field.min));
    if (field.max && authored > *field.max)
        Fail(path, "the value " + Number(authored) + " is above the most allowed " + Number(*field.max));
}

// A vector's range holds for each of its numbers (a size: no side below 0).
void PlainValueReader::CheckEachInRange(const FieldInfo& field, const Json& numbers, const std::string& path) const {
    // Each number must already have been through ReadNumber; on another type get<double> throws
    // the library's own error, which carries no content path.
    for (std::size_t i = 0; i < numbers.size(); ++i) CheckRange(field, numbers[i].get<double>(), path + "/" + std::to_string(i));
}

// Goes by `kind`, not by field.kind; `field` supplies only the limits and the enum names.
FieldValue PlainValueReader::Plain(const FieldInfo& field, FieldKind kind, const Json& v, const std::string& path) const {
    switch (kind) {
        case FieldKind::Bool: return Expect(v, v.is_boolean(), path, "true or false").get<bool>();
        case FieldKind::Int: {
            // 3 and 3.0 are both taken as 3, and 3.5 is refused. 1e10 is whole and passes here, to
            // be stopped by the next check.
            Expect(v, v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()), path,
                   "a whole number");
            const double d = v.get<double>();
            // A double holds every 32-bit whole number exactly, so these bounds are exact and the
            // cast below can't overflow.
            if (d < -2147483648.0 || d > 2147483647.0) Fail(path, "the number is too large");
            CheckRange(field, d, path);
            return static_cast<int>(d);
        }
        case FieldKind::Float: {
            const float f = ReadNumber(v, path);
            // Checks the number as authored, not `f`, which is already rounded.
            CheckRange(field, v.get<double>(), path);
            return f;
        }
        case FieldKind::String: return Expect(v, v.is_string(), path, "a text").get<std::string>();
        case FieldKind::Vec2: {
            Expect(v, v.is_array() && v.size() == 2, path, "a list of two numbers");
            const Vec2 value{ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1")};
            CheckEachInRange(field, v, path);
            return value;
        }
        case FieldKind::Vec3: {
            const Vec3 value = ReadVec3(v, path);
            CheckEachInRange(field, v, path);
            return value;
        }
        case FieldKind::Color: return ReadColor(v, path);
        case FieldKind::Enum: {
            const int count = static_cast<int>(field.enumNames.size());
            if (v.is_string()) {
                const std::string name = v.get<std::string>();
                for (int i = 0; i < count; ++i) {
                    // The match is exact, upper and lower case included, and the position in
                    // enumNames is the value.
                    if (field.enumNames[static_cast<std::size_t>(i)] == name) return i;
                }
                std::string allowed;
                for (const auto& n : field.enumNames) allowed += (allowed.empty() ? "" : ", ") + n;
                Fail(path, "unknown value " + Quote(name) + " (allowed: " + allowed + ")");
            }
            // Stricter than an Int field: 2.0 is not accepted here.
            Expect(v, v.is_number_integer(), path, "a value name or number");
            // Compared before narrowing, so that 2^32 is not taken for value 0.
            const double value = v.get<double>();
            // With three names, 0 to 2 are accepted; a field without names takes any number an int
            // can hold.
            const bool outside = count > 0 ? (value < 0 || value >= count) : (value < -2147483648.0 || value > 2147483647.0);
            if (outside) Fail(path, "no value has the number " + v.dump());
            return static_cast<int>(value);
        }
        default: break;
    }
    // Kinds with no case above, such as references, records and lists, end here.
    Fail(path, "not a plain field");
}

}  // namespace engine
