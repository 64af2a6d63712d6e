#pragma once
// Checks a whole content folder the way the authoring tool does: reads the build, every shared
// file and every scene of the build, then runs each component's on-edit checks (OnEdit). Unlike a
// load it goes on after a faulty file, so that one pass reports every fault of every file. A
// fault is reported in its own file alone: a file that uses what a faulty file declares is told
// so once ("not checked: uses ..."), not blamed for it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Scene;

class ContentValidator {
public:
    struct Finding {
        enum class Kind {
            Error,
            Warning,
            NotChecked,  // the place uses what a faulty file declares; that file's error says why
        };
        Kind kind = Kind::Error;
        std::string file;
        std::string jsonPath;  // a JSON Pointer; "" for the whole file
        std::string message;
        // Where jsonPath lies in the file, from 1; 0 when the file has no text (it can't be read).
        std::size_t line = 0;
        std::size_t column = 0;

        // "file:line:column: /path: message", as the loader words its errors.
        std::string Text() const;
    };

    static std::vector<Finding> Validate(const std::filesystem::path& contentFolder);
    // The on-edit checks of one scene read from `text` of `file` (the level editor checks its
    // document after every change); `paths` as the read filled them. Run in the scene's engine's
    // context: what a check logs is the finding.
    static std::vector<Finding> CheckEdits(const Scene& scene, const std::string& file, std::string_view text,
                                           const std::unordered_map<const Component*, std::string>& paths);
};

}  // namespace engine
