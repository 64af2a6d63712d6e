#pragma once
// Reads the #include directives of a C++ source, the way the preprocessor would see them:
// directives inside comments are not directives. String literals are stepped over so that a
// "/*" inside one does not hide what follows; raw string literals are not understood.
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct IncludeLine {
    int line = 0;         // 1-based line of the directive
    std::string path;     // as written between the delimiters, e.g. engine/ui/Image.h
    bool angled = false;  // <...> rather than "..."
};

class IncludeReader {
public:
    // Directives whose operand is a macro name are left out: there is no path to judge.
    static std::vector<IncludeLine> Read(std::string_view source);
};

}  // namespace layering
