#pragma once
// Parses one content file. Besides malformed text it refuses a key given twice in one object,
// which a plain parse would settle silently by keeping one of the two.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StrictJson {
public:
    // The document; a fault throws ContentError naming `file` and the place of the fault: where the
    // text stops being JSON, or every key given twice.
    static nlohmann::json Parse(std::string_view text, const std::string& file);

    // A top-level entry by which editors find the schema of a file (riposte-content schema); no
    // content of the file.
    static constexpr const char* SCHEMA_KEY = "$schema";
    // Is this top-level entry of a document that one? It must be a text (else ContentError).
    static bool IsSchemaEntry(const std::string& key, const nlohmann::json& value, const std::string& file);
};

}  // namespace engine
