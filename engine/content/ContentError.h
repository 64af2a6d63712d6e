#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad authored content: the message names the file and the JSON path of the fault.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem),
          _file(file),
          _jsonPath(jsonPath) {}
    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }

private:
    std::string _file;
    std::string _jsonPath;
};

}  // namespace engine
