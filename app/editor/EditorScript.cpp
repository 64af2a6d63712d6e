/*
 * Splits a script into lines, each line into words, and checks every command's name and argument
 * count against one table. The whole script is parsed before a caller gets any command, so a
 * mistake in the last line throws before the first command can run. Whoever runs the commands can
 * index their words without checking the count again; what the words mean, such as numbers, is not
 * checked here.
 */
#include "editor/EditorScript.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Each command and the counts of arguments it takes.
const std::map<std::string, std::vector<std::size_t>>& Commands() {
    // A new command needs an entry here as well as a branch in EditorSession::Do. The counts leave
    // out the command word itself.
    static const std::map<std::string, std::vector<std::size_t>> commands = {
        {"select", {1}},
        {"click", {2}},
        {"place", {4}},
        {"move", {4}},
        {"drag", {4}},
        {"resize", {4}},
        {"rename", {2}},
        {"duplicate", {1}},
        {"delete", {1}},
        {"reparent", {2}},
        {"set", {4}},
        {"add-patrol-point", {1}},
        {"add-detection-area", {1}},
        {"remove-patrol-point", {2}},
        {"remove-detection-area", {2}},
        {"snap", {1}},
        {"grid", {1}},
        {"undo", {0}},
        {"redo", {0}},
        {"save", {0}},
        {"play", {0}},
        {"frames", {1}},
        {"stop", {0}},
        {"bot", {0}},
        {"state", {0}},
    };
    return commands;
}

// The words of a line; a quoted word may hold spaces and is given without its quotes.
std::vector<std::string> Words(const std::string& line, const std::string& where) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        // A "#" starts a comment only where a word would begin: Wall#2 stays one word.
        if (line[at] == '#') break;
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string::npos) throw std::runtime_error(where + ": a quote is not closed");
            // Two quotes with nothing between them give an empty word, which select and reparent
            // rely on. There is no escape, so a quoted word can't hold a quote; in an unquoted
            // word a quote is an ordinary character.
            words.push_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        const std::size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end;
    }
    return words;
}

}  // namespace

std::vector<EditorCommand> EditorScript::Parse(const std::string& text, const std::string& source) {
    std::vector<EditorCommand> commands;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = source + ":" + std::to_string(number);
        std::vector<std::string> words = Words(line, where);
        // Blank and comment lines give no command but have been counted, so the line numbers in
        // messages match the file.
        if (words.empty()) continue;
        const auto known = Commands().find(words[0]);
        if (known == Commands().end()) throw std::runtime_error(where + ": no editor command \"" + words[0] + "\"");
        const std::size_t arguments = words.size() - 1;
        bool fits = false;
        // One matching count is enough; the message below names just the first of them.
        for (std::size_t count : known->second) fits = fits || count == arguments;
        if (!fits) {
            throw std::runtime_error(where + ": \"" + words[0] + "\" takes " + std::to_string(known->second.front()) + " argument" +
                                     (known->second.front() == 1 ? "" : "s") + ", not " + std::to_string(arguments));
        }
        commands.push_back({where, std::move(words)});
    }
    return commands;
}
