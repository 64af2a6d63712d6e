#pragma once
// The examples of the README and docs/*.md: fenced code blocks marked by an HTML comment on the
// line right before the fence. A comment renders as nothing, so a marked page reads as before.
//
//   <!-- example -->              the block's lines are commands, each to exit with status 0
//   <!-- example exit 3 -->       ... each to exit with status 3
//   <!-- example stdout -->       what the commands of the last example print on standard output
//   <!-- example stderr -->       ... on standard error
//   <!-- example result PATH -->  lines that the file PATH holds once the last example has run
//   <!-- example file NAME -->    a file that every example of the document finds as NAME
//   <!-- not an example: why -->  a shell block that is not run, and why
//
// In shown text a line "..." stands for any number of lines, and lines are compared without the
// white space at their ends. Every ```sh block carries one of these marks, so that a command added
// to the docs is either run or said not to be.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ShownText {
    int line = 0;  // the fence's line in the document
    std::vector<std::string> lines;
};

struct DocExample {
    int line = 0;                                       // the fence's line in the document
    std::vector<std::pair<int, std::string>> commands;  // with their lines; no blank or comment lines
    int status = 0;                                     // every command's exit status
    std::optional<ShownText> standardOutput;            // of all its commands, one after the other
    std::optional<ShownText> standardError;
    std::vector<std::pair<std::string, ShownText>> results;  // a file's path, and lines it holds
};

struct DocFile {
    std::string name;  // a path inside the examples' folder
    std::string text;
};

struct DocExamples {
    std::vector<DocExample> examples;
    std::vector<DocFile> files;
    // A mark that can't be followed, as "README.md:12: why".
    std::vector<std::string> faults;

    // `document` names the file in faults.
    static DocExamples Read(const std::string& text, const std::string& document);
};

// Splits a command line into words as a shell splits a simple command: blanks between words,
// '...' and "..." quote, a backslash escapes the next character, a word that starts with "#"
// starts a comment. The examples run without a shell, so anything a shell would do more (pipes,
// redirections, variables, patterns) is refused: the reason, or none.
std::optional<std::string> SplitCommandLine(const std::string& line, std::vector<std::string>& words);

// Where `actual` does not read as `shown`, or none. `whole`: `shown` is all of `actual`; else a
// run of its lines somewhere in it.
std::optional<std::string> MismatchOf(const std::vector<std::string>& shown, const std::string& actual, bool whole);

}  // namespace testing_support
