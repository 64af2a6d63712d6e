// The commands that the README and docs/*.md mark as examples run with the built programs, in a
// folder of their own with a copy of the content, and print what the docs show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DocExamples.h"
#include "ProgramRun.h"
#include "engine/platform/TextFile.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"

using testing_support::DocExample;
using testing_support::DocExamples;
using testing_support::MismatchOf;
using testing_support::ProgramResult;
using testing_support::ProgramRun;
using testing_support::SplitCommandLine;

namespace {

// A marked page, its marks as authors write them.
const std::string PAGE = R"(# A page

<!-- example -->
```sh
build/riposte-content validate   # the content beside the program

riposte --headless --frames 2
```

<!-- example stdout -->
```
{"event":"run_started"}
...
{"event":"run_finished"}
```

<!-- example exit 3 -->
```sh
make run RUN_ARGS="--script my.script"
```
<!-- example stderr -->
```
riposte: my.script:1: ...
```
<!-- example result run.jsonl -->
```json
{"frame":1}
```

<!-- example file my.script -->
```
1 down 0 10 10
```

<!-- not an example: it opens a window -->
```sh
make run
```

```
some output, not a command
```
)";

TEST(DocExamplesTest, MarksGiveTheCommandsTheirStatusTheirOutputAndTheirFiles) {
    const DocExamples page = DocExamples::Read(PAGE, "page.md");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on the empty vector of a passing run.
    EXPECT_TRUE(page.faults.empty()) << page.faults.front();
    // Only the two blocks marked as commands become examples. The shown texts hang on the example
    // before them, and neither the "not an example" block nor the unmarked output block adds one
    // or raises a fault.
    ASSERT_EQ(page.examples.size(), 2u);

    const DocExample& first = page.examples[0];
    EXPECT_EQ(first.line, 4);
    EXPECT_EQ(first.status, 0);
    // The trailing "# the content..." stays in the command's text here; it is SplitCommandLine
    // that drops it later.
    const std::vector<std::pair<int, std::string>> commands = {{5, "build/riposte-content validate   # the content beside the program"},
                                                               {7, "riposte --headless --frames 2"}};
    EXPECT_EQ(first.commands, commands);
    ASSERT_TRUE(first.standardOutput);
    EXPECT_EQ(first.standardOutput->lines, (std::vector<std::string>{R"({"event":"run_started"})", "...", R"({"event":"run_finished"})"}));
    EXPECT_FALSE(first.standardError);

    const DocExample& second = page.examples[1];
    EXPECT_EQ(second.status, 3);
    ASSERT_TRUE(second.standardError);
    EXPECT_EQ(second.standardError->lines, std::vector<std::string>{"riposte: my.script:1: ..."});
    // The result block follows the stderr block, not the commands, and still belongs to the second
    // example: shown texts attach to the last example read, not to the block just above them.
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(second.results[0].first, "run.jsonl");

    ASSERT_EQ(page.files.size(), 1u);
    EXPECT_EQ(page.files[0].name, "my.script");
    // The text ends with a newline after its last line, so the file written from it is a complete
    // text file.
    EXPECT_EQ(page.files[0].text, "1 down 0 10 10\n");
}

// A mark that is not followed is a fault of the page, named by its line: never a block left
// out without a word.
TEST(DocExamplesTest, AMarkThatCantBeFollowedIsAFaultOfThePage) {
    struct Case {
        const char* page;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"```sh\nriposte\n```\n", "page.md:1: a shell block needs a mark"},
        {"<!-- example -->\n\n```\nriposte\n```\n", "page.md:1: a mark goes on the line right before its block's fence"},
        {"<!-- example -->\ntext\n", "page.md:1: a mark goes on the line right before"},
        {"<!-- example stdot -->\n```\nx\n```\n", "page.md:1: unknown mark \"example stdot\""},
        {"<!-- example exit -1 -->\n```sh\nriposte\n```\n", "page.md:1: an exit status is a whole number from 0 to 255"},
        {"<!-- example stdout -->\n```\nx\n```\n", "page.md:1: a stdout of no example"},
        {"<!-- example -->\n```sh\nriposte\n```\n<!-- example stdout -->\n```\nx\n```\n<!-- example stdout -->\n```\ny\n```\n",
         "page.md:9: the example of line 2 shows its stdout once already"},
        {"<!-- example file ../outside -->\n```\nx\n```\n", "page.md:1: an example's file lies in its folder"},
        {"<!-- not an example -->\n```sh\nmake web\n```\n", "page.md:1: say why it is not an example"},
        {"<!-- example -->\n```sh\n# a comment alone\n```\n", "page.md:2: an example without a command"},
        {"<!-- example -->\n```sh\nriposte\n", "page.md:2: the block does not end"},
    };
    for (const Case& c : cases) {
        const DocExamples page = DocExamples::Read(c.page, "page.md");
        // Exactly one fault is wanted, so a bad mark must not also make its block count as an
        // unmarked shell block. ASSERT stops the test here, which keeps faults[0] below within
        // range.
        ASSERT_EQ(page.faults.size(), 1u) << c.page;
        // rfind with position 0 can match only at the start, so this is a prefix test: the table
        // may give just the beginning of a message.
        EXPECT_EQ(page.faults[0].rfind(c.fault, 0), 0u) << page.faults[0];
    }
}

TEST(DocExamplesTest, CommandLinesSplitAsAShellSplitsThemAndAnythingMoreIsRefused) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
        const char* refused;  // the start of the reason; null when split
    };
    // Quoted and bare parts that touch form one word: 'a b'.json gives "a b.json", and
    // RUN_ARGS="--headless --levels 5" stays a single word with its quotes gone. In a#b the "#" is
    // inside a word and so is plain text. "$" is refused within double quotes too, because a shell
    // would expand it there. The last line ends in a single backslash, which a shell takes as a
    // line continuation.
    const std::vector<Case> cases = {
        {R"(build/riposte-content add-patrol-point content/scenes/level-2.json "Ledge Guard")",
         {"build/riposte-content", "add-patrol-point", "content/scenes/level-2.json", "Ledge Guard"},
         nullptr},
        {R"(make run RUN_ARGS="--headless --levels 5")", {"make", "run", "RUN_ARGS=--headless --levels 5"}, nullptr},
        {R"(riposte --scene 'a b'.json x\ y "q\"uote"  # comment)", {"riposte", "--scene", "a b.json", "x y", "q\"uote"}, nullptr},
        {"riposte a#b", {"riposte", "a#b"}, nullptr},
        {"make run | jq .", {}, "the examples run without a shell, and \"|\""},
        {"riposte > out.jsonl", {}, "the examples run without a shell, and \">\""},
        {"riposte --data-dir $HOME", {}, "the examples run without a shell, and \"$\""},
        {R"(riposte "$HOME")", {}, "the examples run without a shell, and \"$\""},
        {"riposte --script *.script", {}, "the examples run without a shell, and \"*\""},
        {"riposte --data-dir ~/data", {}, "the examples run without a shell, and \"~\""},
        {R"(riposte "open)", {}, "a quote that does not close"},
        {"riposte \\", {}, "a command goes on one line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        const std::optional<std::string> refused = SplitCommandLine(c.line, words);
        if (c.refused) {
            // This must be an ASSERT, as the next line dereferences the optional. What is left in
            // words after a refusal is not checked.
            ASSERT_TRUE(refused) << c.line;
            EXPECT_EQ(refused->rfind(c.refused, 0), 0u) << *refused;
        } else {
            EXPECT_FALSE(refused) << c.line << ": " << *refused;
            EXPECT_EQ(words, c.words) << c.line;
        }
    }
}

TEST(DocExamplesTest, ShownLinesMatchInOrderWithTheirDotsStandingForAnyLines) {
    // The spaces around c are there on purpose: the cases show a bare "c", which matches only if
    // the white space at the ends is ignored.
    const std::string printed = "a\nb\n  c  \nd\n";
    struct Case {
        std::vector<std::string> shown;
        bool whole;
        bool matches;
    };
    // Dots may stand for no line at all. In a, ..., b, ..., d the first dots cover nothing and the
    // second cover c; in the partial case c, ..., d they again cover nothing. With whole set,
    // lines left out at the end count as a mismatch unless dots stand for them.
    const std::vector<Case> cases = {
        {{"a", "b", "c", "d"}, true, true},
        {{"a", "...", "d"}, true, true},
        {{"...", "c", "..."}, true, true},
        {{"..."}, true, true},
        {{"a", "...", "b", "...", "d"}, true, true},
        {{"a", "b", "c"}, true, false},  // d is printed, not shown
        {{"a", "c", "d"}, true, false},  // b is printed between them
        {{"a", "...", "e"}, true, false},
        {{"d", "...", "a"}, true, false},  // out of order
        {{"b", "c"}, false, true},         // a run inside the whole
        {{"b", "d"}, false, false},
        {{"c", "...", "d"}, false, true},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& line : c.shown) shown += line + " | ";
        // MismatchOf returns a reason on failure and none on success, so the negation turns it
        // into "matches".
        EXPECT_EQ(!MismatchOf(c.shown, printed, c.whole), c.matches) << shown << (c.whole ? "(whole)" : "(a part)");
    }
    // Here a is found and the dots may skip any lines, but no printed line is e. The reason quotes
    // the shown line that could not be placed.
    const std::optional<std::string> missing = MismatchOf({"a", "...", "e"}, printed, true);
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, "missing, or not where it is shown: \"e\"");
}

// --- the docs themselves -----------------------------------------------------------------------

std::string TextOf(const std::filesystem::path& file) {
    std::string text, error;
    // An ASSERT can't be used in a function that returns a value, so a failed read is recorded as
    // a failure and the caller goes on with whatever text holds.
    EXPECT_TRUE(engine::TextFile::Read(file, text, error)) << file << ": " << error;
    return text;
}

std::vector<std::filesystem::path> Documents() {
    std::vector<std::filesystem::path> documents;
    // Only the top level of docs is visited, as the iterator does not go into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "docs")) {
        if (entry.path().extension() == ".md") documents.push_back(entry.path());
    }
    // A directory iterator gives no fixed order, so sorting keeps the order of runs and failures
    // the same everywhere. README.md is inserted afterwards to stay in front.
    std::sort(documents.begin(), documents.end());
    documents.insert(documents.begin(), std::filesystem::path(RIPOSTE_SOURCE_DIR) / "README.md");
    return documents;
}

// The built program in place of the one a command names, with the example's folders for the
// content and the player's record unless the command names its own.
std::optional<std::string> InvocationOf(const std::vector<std::string>& words, const std::filesystem::path& folder,
                                        std::filesystem::path& program, std::vector<std::string>& arguments) {
    if (words.empty()) return "an empty command";
    const std::string& name = words[0];
    // The program's own name is left out, so arguments holds only what follows it.
    arguments.assign(words.begin() + 1, words.end());
    // Decides below whether --data-dir is added: the game gets it, the content tool does not.
    bool game = true;
    if (name == "riposte" || name == "build/riposte") {
        program = ProgramRun::Riposte();
    } else if (name == "riposte-content" || name == "build/riposte-content") {
        program = RIPOSTE_CONTENT_TOOL;
        game = false;
    } else if (name == "make" && words.size() >= 2 && words[1] == "run") {
        // `make run` runs build/riposte $(RUN_ARGS), through the shell that splits the value.
        program = ProgramRun::Riposte();
        // Drops the word "run" and the RUN_ARGS words, which are make's and not the game's. The
        // loop starts at 2 to pass over "make" and "run".
        arguments.clear();
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (!words[i].starts_with("RUN_ARGS=")) return "make run takes RUN_ARGS=... here, not \"" + words[i] + "\"";
            std::vector<std::string> runArguments;
            // A second split, as the first one only removed the outer quotes: RUN_ARGS="--headless
            // --levels 5" arrives as one word and gives the three arguments --headless, --levels
            // and 5. Several RUN_ARGS words are added up in order.
            if (auto refused = SplitCommandLine(words[i].substr(std::string("RUN_ARGS=").size()), runArguments)) return *refused;
            arguments.insert(arguments.end(), runArguments.begin(), runArguments.end());
        }
    } else {
        return "\"" + name + "\" is none of riposte, riposte-content or make run; mark its block <!-- not an example: why -->";
    }
    // Knows both spellings, "--content DIR" and "--content=DIR", and stops at "--", after which
    // words are no longer options.
    auto given = [&](const std::string& option) {
        for (const std::string& a : arguments) {
            if (a == "--") break;
            if (a == option || a.starts_with(option + "=")) return true;
        }
        return false;
    };
    std::vector<std::string> added;
    if (!given("--content")) added = {"--content", (folder / "content").string()};
    if (game && !given("--data-dir")) added.insert(added.end(), {"--data-dir", (folder / "data").string()});
    // The additions go in front, so they come before a "--" or a subcommand. "riposte --headless
    // --frames 2" becomes --content F/content --data-dir F/data --headless --frames 2, with F the
    // example's folder, and "riposte-content validate" becomes --content F/content validate.
    arguments.insert(arguments.begin(), added.begin(), added.end());
    return std::nullopt;
}

// The example's commands see its folder as theirs, as a reader's shell in the repository would.
class InFolder {
public:
    // The old folder is read in the initializer list, before the body changes it. The current
    // folder belongs to the whole process, so relative paths anywhere in the test change meaning
    // while this object lives.
    explicit InFolder(const std::filesystem::path& folder) : _before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(_before); }
    // A copy would set the folder back a second time, at the end of its own life.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path _before;
};

struct Printed {
    std::string out, err;
};

Printed RunExample(const DocExample& example, const std::string& document, const std::filesystem::path& folder,
                   const std::filesystem::path& outputs) {
    Printed printed;
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, and the
    // commands would run in the old folder.
    const InFolder in(folder);
    for (const auto& [line, command] : example.commands) {
        const std::string where = document + ":" + std::to_string(line) + ": " + command;
        std::vector<std::string> words, arguments;
        std::filesystem::path program;
        std::optional<std::string> refused = SplitCommandLine(command, words);
        if (!refused) refused = InvocationOf(words, folder, program, arguments);
        if (refused) {
            ADD_FAILURE() << where << "\n" << *refused;
            // A refused command fails the test but does not stop the others, so one run reports
            // each bad line of the example.
            continue;
        }
        const ProgramResult result = ProgramRun::Run(program, arguments, outputs);
        EXPECT_EQ(result.status, example.status) << where << "\n" << result.err;
        // Output is joined across commands, since one shown block covers all the commands of its
        // example.
        printed.out += result.out;
        printed.err += result.err;
    }
    return printed;
}

void ExpectShown(const std::optional<testing_support::ShownText>& shown, const std::string& printed, const std::string& document,
                 const char* stream) {
    // Output that the document does not show is not held against the example; only a stream with a
    // block is compared, and then as a whole.
    if (!shown) return;
    if (auto mismatch = MismatchOf(shown->lines, printed, true)) {
        ADD_FAILURE() << document << ":" << shown->line << ": the " << stream << " shown is " << *mismatch << "\nprinted:\n" << printed;
    }
}

TEST(DocExamplesTest, EveryMarkedExampleOfTheDocsRunsAsShown) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built programs
    testing_support::TestWorld world;
    std::size_t ran = 0;
    for (const std::filesystem::path& file : Documents()) {
        const std::string document = std::filesystem::relative(file, RIPOSTE_SOURCE_DIR).generic_string();
        const DocExamples page = DocExamples::Read(TextOf(file), document);
        // Faults fail the test, but the examples that could be read still run.
        for (const std::string& fault : page.faults) ADD_FAILURE() << fault;
        for (std::size_t i = 0; i < page.examples.size(); ++i) {
            const DocExample& example = page.examples[i];
            // A folder of its own: a fresh copy of the content, the page's files, a record of its own.
            const std::string name = file.stem().string() + "-" + std::to_string(i + 1);
            // The outputs folder lies beside the example's folder and not in it, so it adds
            // nothing to what the commands find there. The first example of README.md gets
            // README-1 and README-1.printed.
            const std::filesystem::path folder = world.TempDir() / name, outputs = world.TempDir() / (name + ".printed");
            // Also creates the example's folder itself, which the copy of the content below needs
            // as an existing parent.
            std::filesystem::create_directories(folder / "data");
            std::filesystem::create_directories(outputs);
            std::filesystem::copy(RIPOSTE_CONTENT_DIR, folder / "content", std::filesystem::copy_options::recursive);
            for (const testing_support::DocFile& made : page.files) {
                // A file's name may hold subfolders, which opening a stream does not create.
                std::filesystem::create_directories((folder / made.name).parent_path());
                // The stream is a temporary, so the file is flushed and closed at the end of this
                // statement, before a command can read it. Binary mode keeps the newlines as they
                // are.
                std::ofstream(folder / made.name, std::ios::binary) << made.text;
            }

            const Printed printed = RunExample(example, document, folder, outputs);
            ExpectShown(example.standardOutput, printed.out, document, "standard output");
            ExpectShown(example.standardError, printed.err, document, "standard error");
            for (const auto& [path, shown] : example.results) {
                // The path is joined to the example's folder because RunExample has already put
                // the old current folder back. The shown lines need only be a run somewhere in the
                // file, and a file that was not written fails in TextOf.
                if (auto mismatch = MismatchOf(shown.lines, TextOf(folder / path), false)) {
                    ADD_FAILURE() << document << ":" << shown.line << ": in " << path << " the text shown is " << *mismatch;
                }
            }
            ++ran;
        }
    }
    // Without this the test would pass with nothing run, for instance if the marks were all
    // removed.
    EXPECT_GT(ran, 0u) << "the docs mark no example";
}

}  // namespace
