/*
 * Judges each include directive in two stages. Resolve tries to turn it into a repository path,
 * and a path that is found is tested against the folder rules alone; a directive that names no
 * repository file is tested, as written, against the library patterns. Check drives this over the
 * directives IncludeReader::Read returns, and both stages use the rules and the existence test
 * handed to the constructor.
 */
#include "layering/LayerCheck.h"

#include <filesystem>
#include <utility>

namespace layering {

namespace {

// A plain prefix test, so the '/' that ends `folder` matters: engine/ui/ does not match
// engine/uikit/Thing.h.
bool Under(const std::string& path, const std::string& folder) { return path.compare(0, folder.size(), folder) == 0; }

// The repository-relative form of a path, or empty when it leaves the repository.
std::string Normal(const std::filesystem::path& path) {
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
    return false;
}

std::string LayerCheck::Resolve(const std::string& file, const IncludeLine& include) const {
    const std::filesystem::path written(include.path);
    if (written.is_absolute()) return {};
    std::vector<std::filesystem::path> candidates;
    if (!include.angled) candidates.push_back(std::filesystem::path(file).parent_path() / written);
    for (const std::string& root : _rules.includeRoots) candidates.push_back(std::filesystem::path(root) / written);
    for (const std::filesystem::path& candidate : candidates) {
        const std::string path = Normal(candidate);
        // The first existing candidate wins, so for the quoted form a file beside the including
        // one hides a file of the same name under a root.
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
            // A project file never reaches the library patterns: game/btTuning.h would otherwise
            // match the Bullet pattern when included as btTuning.h.
            continue;
        }
        for (const LibraryRule& rule : _rules.libraries) {
            if (Under(file, rule.from) && std::regex_search(include.path, rule.pattern)) {
                violations.push_back({file, include.line, include.path, rule.from + " includes " + rule.library + ": " + rule.why});
            }
        }
    }
    return violations;
}

}  // namespace layering
