#pragma once
// riposte-content schema [FILE]: the JSON Schema of the content files, made from the registered
// types (engine/content/ContentSchema), on standard output or into FILE.
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class IFileSystem;
}

class SchemaCommand {
public:
    // A ContentTool::Status; what went wrong, or what was written, goes to `err`.
    static int Run(const std::optional<std::string>& file, std::ostream& out, std::ostream& err, engine::IFileSystem& files);
};
