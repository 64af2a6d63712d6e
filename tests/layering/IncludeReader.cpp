/*
 * Finds the include directives in a source text and gives each with its line number, its path and
 * whether it was in angle brackets. Each line is first stripped of comments, then matched against
 * one pattern. Lines must be handled in order, because an open block comment carries over to the
 * next.
 */
#include "layering/IncludeReader.h"

#include <regex>

namespace layering {

namespace {

// One line with its comments blanked out; `inBlock` carries an open /* */ across lines.
std::string WithoutComments(std::string_view line, bool& inBlock) {
    std::string kept;
    kept.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (inBlock) {
            if (c == '*' && next == '/') {
                inBlock = false;
                ++i;
                // A space stands in for the comment, so the words on either side don't run
                // together.
                kept += ' ';
            }
            continue;
        }
        if (c == '/' && next == '/') break;
        if (c == '/' && next == '*') {
            inBlock = true;
            ++i;
            continue;
        }
        kept += c;
        // Comment marks inside a literal are text: the path in \"a//b.h\" must not be cut at the
        // slashes.
        if (c == '"' || c == '\'') {
            // Copy the literal whole; its end is the same quote not escaped, or the line's end.
            for (++i; i < line.size(); ++i) {
                kept += line[i];
                if (line[i] == '\\' && i + 1 < line.size()) {
                    kept += line[++i];
                } else if (line[i] == c) {
                    break;
                }
            }
        }
    }
    return kept;
}

}  // namespace

std::vector<IncludeLine> IncludeReader::Read(std::string_view source) {
    // Group 2 is a path in angle brackets, group 3 one in quotes; exactly one of them matches.
    static const std::regex DIRECTIVE(R"re(^\s*#\s*include\s*(<([^>]*)>|"([^"]*)"))re");
    std::vector<IncludeLine> includes;
    bool inBlock = false;
    int number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        // The last line may lack a newline; it then ends with the text.
        if (end == std::string_view::npos) end = source.size();
        ++number;
        const std::string line = WithoutComments(source.substr(start, end - start), inBlock);
        std::smatch match;
        if (std::regex_search(line, match, DIRECTIVE)) {
            const bool angled = match[2].matched;
            includes.push_back({number, angled ? match[2].str() : match[3].str(), angled});
        }
        start = end + 1;
    }
    return includes;
}

}  // namespace layering
