#pragma once
// Reads the field values that stand for themselves (booleans, numbers, texts, vectors, colours,
// enumerations) from a content file, checking their kind and their declared range. References
// are the scene reader's: they depend on what the file holds.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

class PlainValueReader {
public:
    using Json = nlohmann::json;

    // Errors name `file`.
    explicit PlainValueReader(std::string file) : _file(std::move(file)) {}

    // `v` when `ok`, else a ContentError "expected <what>, got <its kind>" at `path`.
    const Json& Expect(const Json& v, bool ok, const std::string& path, const std::string& what) const;
    float ReadNumber(const Json& v, const std::string& path) const;
    Vec3 ReadVec3(const Json& v, const std::string& path) const;
    ColorRGBA ReadColor(const Json& v, const std::string& path) const;
    // A field of a plain kind; a fault throws ContentError.
    FieldValue Plain(const FieldInfo& field, FieldKind kind, const Json& v, const std::string& path) const;

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckRange(const FieldInfo& field, double authored, const std::string& path) const;
    void CheckEachInRange(const FieldInfo& field, const Json& numbers, const std::string& path) const;

    std::string _file;
};

}  // namespace engine
