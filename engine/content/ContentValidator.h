#pragma once
// Checks a whole content folder the way the authoring tool does: reads the build, every shared
// file and every scene of the build, then runs each component's on-edit checks (OnEdit). Unlike a
// load it goes on after a faulty file, so that one pass reports every file's fault.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ContentValidator {
public:
    struct Finding {
        bool isError = true;  // else a warning
        std::string file;
        std::string jsonPath;  // a JSON Pointer; "" for the whole file
        std::string message;
        // "file: /path: message", as the loader words its errors.
        std::string Text() const;
    };

    static std::vector<Finding> Validate(const std::filesystem::path& contentFolder);
};

}  // namespace engine
