/*
 * Turns the fenced blocks of a Markdown document into examples to run, and helps compare what they
 * print with what is shown. Read goes through the lines once and hands each closed block, with the
 * mark right above it, to Reader, which adds examples, files and faults to one DocExamples. Output
 * and result blocks join the latest example, so its commands must come first. SplitCommandLine
 * then cuts a command into words without a shell, and MismatchOf checks output. Problems are
 * returned as text, with nullopt for success, or collected as faults so that reading goes on.
 */
#include "DocExamples.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace testing_support {

namespace {

// A shown line with just this stands for any number of lines, none included.
constexpr const char* ANY_LINES = "...";

// Takes "\r" off too, so documents and output with Windows line ends compare equal to others. A
// blank line gives "".
std::string Trim(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // A line break ends a line and starts none: "a\nb\n" gives two lines, "a\n\n" gives "a" and
    // "", and an empty text gives none.
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// A fence: up to three spaces, then three or more ` or ~; `info` gets its first word.
bool IsFence(const std::string& line, std::string& marker, std::string& info) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || at > 3 || (line[at] != '`' && line[at] != '~')) return false;
    const std::size_t end = line.find_first_not_of(line[at], at);
    // The run of equal characters must be three or longer. For "```sh" it ends at 3, which gives
    // the marker "```" and the info "sh". Both are set only for a real fence.
    if ((end == std::string::npos ? line.size() : end) - at < 3) return false;
    marker = line.substr(at, (end == std::string::npos ? line.size() : end) - at);
    const std::string rest = end == std::string::npos ? "" : Trim(line.substr(end));
    info = rest.substr(0, rest.find(' '));
    return true;
}

// The closing run may be longer than the opening one but not shorter, of the same character and
// with nothing after it: "```" is closed by "````", not by "~~~" or "```sh".
bool ClosesFence(const std::string& line, const std::string& marker) {
    const std::string trimmed = Trim(line);
    return line.find_first_not_of(' ') <= 3 && trimmed.size() >= marker.size() && trimmed.find_first_not_of(marker[0]) == std::string::npos;
}

struct Block {
    int line = 0;  // the fence's
    std::string info;
    std::vector<std::string> lines;
};

// Keeps references to the document's name and to the result, so both must outlive it.
class Reader {
public:
    Reader(const std::string& document, DocExamples& out) : _document(document), _out(out) {}

    void Fault(int line, const std::string& reason) { _out.faults.push_back(_document + ":" + std::to_string(line) + ": " + reason); }

    // `mark` is the comment's text without "<!--" and "-->"; empty for a block without one.
    void Take(const Block& block, const std::string& mark, int markLine) {
        // Only shell blocks must say what they are; any other block without a mark is passed over.
        if (mark.empty()) {
            if (block.info == "sh") Fault(block.line, "a shell block needs a mark: <!-- example --> or <!-- not an example: why -->");
            return;
        }
        if (mark.starts_with("not an example")) {
            // At least two characters must be left, so the colon alone is no reason: "not an
            // example:" leaves just ":".
            if (Trim(mark.substr(std::strlen("not an example"))).size() < 2)
                Fault(markLine, "say why it is not an example: <!-- not an example: why -->");
            return;
        }
        // MarkOf lets through only marks that start with one of the two phrases, so "example" is
        // there to cut off. From "example exit 3" come the word "exit" and the argument "3".
        const std::string how = Trim(mark.substr(std::strlen("example")));
        const std::string word = how.substr(0, how.find(' '));
        const std::string argument = word.size() < how.size() ? Trim(how.substr(word.size())) : "";
        ShownText shown{block.line, block.lines};
        // A bare mark expects status 0. "exit" without a number passes "" on, which TakeCommands
        // refuses.
        if (how.empty() || word == "exit") {
            TakeCommands(block, word == "exit" ? argument : "0", markLine);
        } else if ((word == "stdout" || word == "stderr") && argument.empty()) {
            if (DocExample* last = Last(markLine, word)) {
                std::optional<ShownText>& slot = word == "stdout" ? last->standardOutput : last->standardError;
                if (slot) Fault(markLine, "the example of line " + std::to_string(last->line) + " shows its " + word + " once already");
                slot = shown;
            }
        } else if (word == "result" && !argument.empty()) {
            if (DocExample* last = Last(markLine, word)) last->results.emplace_back(argument, shown);
        } else if (word == "file" && !argument.empty()) {
            const std::filesystem::path name(argument);
            // Compares whole parts of the path, so "a/../b" is refused while a name such as "a..b"
            // is not.
            if (name.is_absolute() || std::find(name.begin(), name.end(), "..") != name.end()) {
                Fault(markLine, "an example's file lies in its folder: \"" + argument + "\" does not");
                return;
            }
            std::string text;
            for (const std::string& line : block.lines) text += line + "\n";
            _out.files.push_back({argument, text});
        } else {
            Fault(markLine, "unknown mark \"" + mark + "\"");
        }
    }

private:
    void TakeCommands(const Block& block, const std::string& status, int markLine) {
        DocExample example;
        example.line = block.line;
        // The length and the digits are checked before std::stoi, which therefore can neither
        // throw nor overflow; "256" fails on the last test.
        if (status.empty() || status.size() > 3 || status.find_first_not_of("0123456789") != std::string::npos || std::stoi(status) > 255) {
            Fault(markLine, "an exit status is a whole number from 0 to 255, not \"" + status + "\"");
            return;
        }
        example.status = std::stoi(status);
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const std::string command = Trim(block.lines[i]);
            const int line = block.line + 1 + static_cast<int>(i);
            if (command.empty() || command.starts_with("#")) continue;
            example.commands.emplace_back(line, command);
        }
        if (example.commands.empty()) Fault(block.line, "an example without a command");
        // Added even without a command, so that output blocks after it join this example and not
        // the one before.
        _out.examples.push_back(example);
    }

    // The pointer leads into the vector and holds only until the next example is added. Null means
    // that the fault is noted already.
    DocExample* Last(int markLine, const std::string& what) {
        if (_out.examples.empty()) {
            Fault(markLine, "a " + what + " of no example: the example's block comes first");
            return nullptr;
        }
        return &_out.examples.back();
    }

    const std::string& _document;
    DocExamples& _out;
};

std::string MarkOf(const std::string& trimmed) {
    // Seven is the length of "<!--" and "-->" together; a shorter text such as "<!-->" would use
    // the same dashes for both. Other comments give "", like a line without a mark.
    if (!trimmed.starts_with("<!--") || !trimmed.ends_with("-->") || trimmed.size() < 7) return "";
    const std::string body = Trim(trimmed.substr(4, trimmed.size() - 7));
    return body.starts_with("example") || body.starts_with("not an example") ? body : "";
}

}  // namespace

DocExamples DocExamples::Read(const std::string& text, const std::string& document) {
    DocExamples out;
    Reader reader(document, out);
    std::string mark, marker;
    int markLine = 0;
    std::optional<Block> open;
    std::string openMark;
    int openMarkLine = 0;
    const std::vector<std::string> lines = LinesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        // Inside a block every line is content until the fence closes, so a mark or another kind
        // of fence shown there is not read as one.
        if (open) {
            if (ClosesFence(line, marker)) {
                reader.Take(*open, openMark, openMarkLine);
                open.reset();
            } else {
                open->lines.push_back(line);
            }
            continue;
        }
        std::string info;
        if (IsFence(line, marker, info)) {
            open = Block{number, info, {}};
            openMark = mark;
            openMarkLine = markLine;
            mark.clear();
            continue;
        }
        // A mark lasts for one line. Reaching this point with one still held means that the line
        // after it was no fence.
        if (!mark.empty()) reader.Fault(markLine, "a mark goes on the line right before its block's fence");
        mark = MarkOf(Trim(line));
        markLine = number;
    }
    if (open) reader.Fault(open->line, "the block does not end");
    if (!mark.empty()) reader.Fault(markLine, "a mark goes on the line right before its block's fence");
    return out;
}

// Follows the shell's rules for quotes and backslashes, and refuses what a shell would expand or
// act on instead of passing it on literally. When a reason is returned, `words` may hold the words
// before it.
std::optional<std::string> SplitCommandLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    auto shell = [](char c) { return "the examples run without a shell, and \"" + std::string(1, c) + "\" would need one"; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            // A comment starts only where a word could: "a#b" stays one word.
            break;
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) return "a quote that does not close";
            word += line.substr(i + 1, close - i - 1);
            // Set even for empty quotes, so '' counts as an empty word. Quoted parts join what
            // they touch: a'b c'"d" is the one word "ab cd".
            inWord = true;
            i = close;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '$' || line[j] == '`') return shell(line[j]);
                // Within double quotes a backslash is dropped only before a backslash or a quote,
                // and stays in the word before anything else.
                if (line[j] == '\\' && j + 1 < line.size() && std::strchr("\\\"", line[j + 1])) ++j;
                word += line[j];
            }
            if (j >= line.size()) return "a quote that does not close";
            inWord = true;
            i = j;
        } else if (c == '\\') {
            // A backslash at the end would carry the command on to the next line, which is not
            // supported.
            if (i + 1 >= line.size()) return "a command goes on one line";
            word += line[++i];
            inWord = true;
        } else if (std::strchr("|&;<>()$`*?[", c) || (c == '~' && !inWord)) {
            return shell(c);
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return std::nullopt;
}

std::optional<std::string> MismatchOf(const std::vector<std::string>& shown, const std::string& actual, bool whole) {
    std::vector<std::string> pattern;
    // Unless the whole output is shown, any lines may come before and after. The shown lines must
    // still follow each other directly, except where "..." stands between them.
    if (!whole) pattern.push_back(ANY_LINES);
    for (const std::string& line : shown) pattern.push_back(Trim(line));
    if (!whole) pattern.push_back(ANY_LINES);
    std::vector<std::string> lines = LinesOf(actual);
    for (std::string& line : lines) line = Trim(line);

    // Wildcard matching with "..." as the star, backtracking to the last one.
    std::size_t p = 0, l = 0, furthest = 0;
    // `star` is the latest "..." met and `starLine` the first output line not given to it.
    std::optional<std::size_t> star;
    std::size_t starLine = 0;
    while (l < lines.size()) {
        if (p < pattern.size() && pattern[p] == ANY_LINES) {
            star = p++;
            starLine = l;
        } else if (p < pattern.size() && pattern[p] == lines[l]) {
            ++p;
            ++l;
        } else if (star) {
            // The latest "..." takes one line more and matching starts again behind it. For a,
            // ..., c against a, b, c it first takes nothing, fails on b, then takes b and c fits.
            p = *star + 1;
            l = ++starLine;
        } else {
            break;
        }
        // The best attempt counts, not the last: backtracking sets p back, and the message should
        // name the first shown line that no attempt reached.
        furthest = std::max(furthest, p);
    }
    while (l == lines.size() && p < pattern.size() && pattern[p] == ANY_LINES) ++p;
    if (l == lines.size() && p == pattern.size()) return std::nullopt;
    for (std::size_t i = furthest; i < pattern.size(); ++i) {
        if (pattern[i] != ANY_LINES) return "missing, or not where it is shown: \"" + pattern[i] + "\"";
    }
    // Every shown line was found but output is left over: with "a" shown as the whole and "a", "b"
    // printed, it names "b".
    return "more than is shown, from \"" + (l < lines.size() ? lines[l] : std::string()) + "\" on";
}

}  // namespace testing_support
