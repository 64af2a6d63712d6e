#pragma once
// Judges the include directives of one source file against the layer rules. The file system is
// reached only through `exists`, so that a test can judge a made-up tree.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "layering/IncludeReader.h"
#include "layering/LayerRules.h"

namespace layering {

struct Violation {
    std::string file;  // repository-relative
    int line = 0;
    std::string include;  // as written
    std::string rule;     // what is forbidden, and why
};

class LayerCheck {
public:
    // True when a repository-relative path names an existing file.
    using FileExists = std::function<bool(const std::string& path)>;

    LayerCheck(LayerRules rules, FileExists exists);

    // Some rule speaks of files under this one's folder.
    bool Covers(const std::string& file) const;
    // The repository file a directive of `file` names, as the preprocessor finds it; empty when
    // it names none (the standard library or another library).
    std::string Resolve(const std::string& file, const IncludeLine& include) const;
    std::vector<Violation> Check(const std::string& file, std::string_view source) const;

private:
    // The module a file belongs to: the longest module folder holding it, the modules' root for a
    // file right in it, or empty when it is in no module.
    std::string ModuleOf(const std::string& path) const;
    // `module` may include `used`: itself, or one below it through the modules it uses.
    bool MayUse(const std::string& module, const std::string& used) const;
    // What is wrong with `file` including `target` by the module order; empty when nothing.
    std::string ModuleViolation(const std::string& file, const std::string& target) const;

    LayerRules _rules;
    FileExists _exists;
};

}  // namespace layering
