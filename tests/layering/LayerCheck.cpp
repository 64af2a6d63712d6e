/*
 * Judges the includes of one source file against the layer rules and returns the violations.
 * Check() reads the include lines and resolves each to a repository path. A resolved one is held
 * against the folder rules and the order of the engine's modules, an unresolved one against the
 * library patterns. Files are looked up only through the function passed to the constructor, and
 * the rules stay unchanged, so checks do not depend on one another.
 */
#include "layering/LayerCheck.h"

#include <filesystem>
#include <utility>

namespace layering {

namespace {

// A plain text prefix, not a path comparison: the folder needs its closing slash, or "engine/ui"
// would also take in "engine/uikit/A.h". An empty folder matches every path, hence the separate
// tests for an empty modules root.
bool Under(const std::string& path, const std::string& folder) { return path.compare(0, folder.size(), folder) == 0; }

// The repository-relative form of a path, or empty when it leaves the repository.
std::string Normal(const std::filesystem::path& path) {
    // Works on the text alone: "engine/ui/../core/Log.h" becomes "engine/core/Log.h", and a path
    // that still begins with ".." has climbed out of the repository.
    const std::string normal = path.lexically_normal().generic_string();
    if (normal.empty() || normal == "." || normal.starts_with("../") || normal == ".." || path.is_absolute()) return {};
    return normal;
}

}  // namespace

LayerCheck::LayerCheck(LayerRules rules, FileExists exists) : _rules(std::move(rules)), _exists(std::move(exists)) {}

bool LayerCheck::Covers(const std::string& file) const {
    for (const FolderRule& rule : _rules.folders) {
        if (Under(file, rule.from)) return true;
    }
    for (const LibraryRule& rule : _rules.libraries) {
        if (Under(file, rule.from)) return true;
    }
    return !_rules.modulesRoot.empty() && Under(file, _rules.modulesRoot);
}

// The longest matching folder wins, so a module nested in another keeps its own files. With the
// root "engine/", "engine/A.h" has no further slash and belongs to the root itself, while
// "engine/new/A.h" in an unlisted folder gives an empty string.
std::string LayerCheck::ModuleOf(const std::string& path) const {
    std::string found;
    for (const ModuleRule& module : _rules.modules) {
        if (Under(path, module.folder) && module.folder.size() > found.size()) found = module.folder;
    }
    if (found.empty() && path.find('/', _rules.modulesRoot.size()) == std::string::npos) return _rules.modulesRoot;
    return found;
}

// Follows the uses lists downwards, so permission is transitive: if a uses b and b uses c, a may
// include c. The lists must hold no cycle, or the recursion need not end.
bool LayerCheck::MayUse(const std::string& module, const std::string& used) const {
    if (module == used) return true;
    for (const ModuleRule& rule : _rules.modules) {
        if (rule.folder != module) continue;
        for (const std::string& below : rule.uses) {
            if (MayUse(below, used)) return true;
        }
    }
    return false;
}

std::string LayerCheck::ModuleViolation(const std::string& file, const std::string& target) const {
    const std::string& root = _rules.modulesRoot;
    if (root.empty() || !Under(file, root) || !Under(target, root)) return {};
    for (const std::string* path : {&file, &target}) {
        if (ModuleOf(*path).empty()) {
            // An empty module implies a slash after the root, so the find succeeds and
            // "engine/new/A.h" is reported as "engine/new/".
            const std::string folder = path->substr(0, path->find('/', root.size()) + 1);
            return folder +
                   " is no module of the engine: give it its place in the order (tests/layering/LayerRules.cpp, engine/CMakeLists.txt)";
        }
    }
    const std::string from = ModuleOf(file);
    const std::string to = ModuleOf(target);
    if (from == root || MayUse(from, to)) return {};
    if (to == root) return from + " includes " + target + ": the files at the engine's root name every module, and no module names them";
    return from + " includes " + to + ": a module of the engine includes only the modules below it";
}

// The first existing candidate wins: the including file's own folder for a quoted include, then
// the include roots in their listed order. An empty result means that nothing in the repository
// matched, which Check() takes as a library include.
std::string LayerCheck::Resolve(const std::string& file, const IncludeLine& include) const {
    const std::filesystem::path written(include.path);
    if (written.is_absolute()) return {};
    std::vector<std::filesystem::path> candidates;
    if (!include.angled) candidates.push_back(std::filesystem::path(file).parent_path() / written);
    for (const std::string& root : _rules.includeRoots) candidates.push_back(std::filesystem::path(root) / written);
    for (const std::filesystem::path& candidate : candidates) {
        const std::string path = Normal(candidate);
        if (!path.empty() && _exists(path)) return path;
    }
    return {};
}

std::vector<Violation> LayerCheck::Check(const std::string& file, std::string_view source) const {
    std::vector<Violation> violations;
    for (const IncludeLine& include : IncludeReader::Read(source)) {
        const std::string target = Resolve(file, include);
        if (!target.empty()) {
            for (const FolderRule& rule : _rules.folders) {
                if (Under(file, rule.from) && Under(target, rule.forbidden)) {
                    violations.push_back({file, include.line, include.path, rule.from + " includes " + rule.forbidden + ": " + rule.why});
                }
            }
            if (std::string broken = ModuleViolation(file, target); !broken.empty()) {
                violations.push_back({file, include.line, include.path, std::move(broken)});
            }
            // Library patterns are meant for outside headers, so a repository file whose path
            // happens to match one is not reported.
            continue;
        }
        for (const LibraryRule& rule : _rules.libraries) {
            // The search matches anywhere in the written path, so a pattern that should fit only
            // the beginning has to anchor itself.
            if (Under(file, rule.from) && std::regex_search(include.path, rule.pattern)) {
                violations.push_back({file, include.line, include.path, rule.from + " includes " + rule.library + ": " + rule.why});
            }
        }
    }
    return violations;
}

}  // namespace layering
