#pragma once
// Writes the text of a content file that declares one data asset with the defaults of its type,
// the starting point of a new tuning record ("riposte-content new player-data").
#include <string>

namespace engine {

struct TypeInfo;

class AssetFileWriter {
public:
    // { "assets": [ { "type": <type>, "name": <name>, <every field>: <its default> } ] }, fields in
    // their declared order. References are written null.
    static std::string DefaultsOf(const TypeInfo& type, const std::string& name);
};

}  // namespace engine
