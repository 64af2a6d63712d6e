#pragma once
// What may include what, as data: the include roots that resolve a directive to a file of the
// repository, folders that may not reach into other folders, libraries a folder may reach only
// through another layer's headers, and the order of the engine's modules.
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

// A module of the engine: its files may include its own, and those of the modules it uses,
// directly or through them. A file belongs to the module of the longest folder that holds it.
struct ModuleRule {
    std::string folder;             // "engine/ui/"
    std::vector<std::string> uses;  // the modules' folders right below it: "engine/input/"
};

struct LayerRules {
    // Folders the include directives resolve against, after the including file's own folder
    // for the quoted form ("" is the repository root).
    std::vector<std::string> includeRoots;
    std::vector<FolderRule> folders;
    std::vector<LibraryRule> libraries;
    // Every file under `modulesRoot` belongs to one of `modules`, or sits in the root itself (the
    // files that name every module: they may include any).
    std::string modulesRoot;
    // No file has an exception from the order: an include up it is moved down, not excused.
    std::vector<ModuleRule> modules;
};

// The rules of this repository.
LayerRules ProjectLayerRules();

}  // namespace layering
