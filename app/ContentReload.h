#pragma once
// The live reload of a run's content: reads the content folder afresh (the build, or the one
// scene the run plays) and, when every file checks, puts it in place of the content playing and
// loads the scene that was playing again by its build index. The player's record is the settings
// store's and stays as it is, so progress is kept. Content that does not check changes nothing:
// the old content plays on, and the errors are logged (and kept, for a window to show).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

class ContentReload {
public:
    ContentReload(std::filesystem::path contentFolder, std::optional<std::filesystem::path> sceneFile)
        : _folder(std::move(contentFolder)), _sceneFile(std::move(sceneFile)) {}

    // Between frames. True when the new content plays.
    bool Reload(engine::Engine& engine);
    // The content errors of the last reload that failed, one "FILE:LINE:COL: POINTER: reason" a
    // line; empty once a reload succeeds (and before any).
    const std::string& Errors() const { return _errors; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::optional<std::filesystem::path> _sceneFile;
    std::string _errors;
};
