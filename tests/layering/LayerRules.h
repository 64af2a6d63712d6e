#pragma once
// What may include what, as data: the include roots that resolve a directive to a file of the
// repository, folders that may not reach into other folders, and libraries a folder may reach
// only through another layer's headers.
#include <regex>
#include <string>
#include <vector>

namespace layering {

// Files under `from` may not include a project file under `forbidden` (both repository-relative
// folders ending in '/').
struct FolderRule {
    std::string from;
    std::string forbidden;
    std::string why;
};

// Files under `from` may not include a header of `library`: one that is no project file and
// whose path as written matches `pattern` (std::regex_search on the path, e.g. SDL2/SDL.h).
struct LibraryRule {
    std::string from;
    std::string library;
    std::regex pattern;
    std::string why;
};

struct LayerRules {
    // Folders the include directives resolve against, after the including file's own folder
    // for the quoted form ("" is the repository root).
    std::vector<std::string> includeRoots;
    std::vector<FolderRule> folders;
    std::vector<LibraryRule> libraries;
};

// The rules of this repository.
LayerRules ProjectLayerRules();

}  // namespace layering
