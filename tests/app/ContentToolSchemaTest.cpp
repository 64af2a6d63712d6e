// riposte-content schema, run as an author would: the schema on standard output or in the file
// named, a file there already replaced with its permissions kept, and clear refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

// Runs the built tool as a process of its own. GoogleTest makes a new fixture for each test, so
// each has its own TestWorld to work in.
class ContentToolSchemaTest : public ::testing::Test {
protected:
    void SetUp() override { RIPOSTE_SKIP_WITHOUT_PROCESSES(); }
    std::filesystem::path Dir() { return _world.TempDir(); }
    // Adds no --content, unlike the helper of ContentToolTest: schema has to work without a
    // content folder being named.
    ProgramResult Tool(const std::vector<std::string>& arguments) { return ProgramRun::Run(RIPOSTE_CONTENT_TOOL, arguments, Dir()); }
    static std::string ReadWhole(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    testing_support::TestWorld _world;
};

TEST_F(ContentToolSchemaTest, TheSchemaGoesToStandardOutputOrIntoTheFileNamed) {
    const ProgramResult printed = Tool({"schema"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "");
    const nlohmann::json schema = nlohmann::json::parse(printed.out);
    EXPECT_EQ(schema.at("$schema"), "https://json-schema.org/draft/2020-12/schema");
    // The registered types make it, not the content: a folder given changes nothing.
    const ProgramResult given = Tool({"--content", Dir().string(), "schema"});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, printed.out);

    // Nothing here makes the folder "editors", so the tool has to make it before it can write.
    const std::filesystem::path file = Dir() / "editors" / "content.schema.json";
    const ProgramResult written = Tool({"schema", file.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    // rfind from position 0 looks at the start alone: it gives 0 when the text begins so and npos
    // otherwise. What follows the bracket is left open.
    EXPECT_EQ(written.err.rfind("riposte-content: wrote " + file.string() + " (", 0), 0u) << written.err;
    EXPECT_EQ(ReadWhole(file), printed.out);

    // A copy kept for editors is replaced, and keeps the permissions it was given.
    std::ofstream(file, std::ios::binary) << "{ \"stale\": true }\n";
    // Together these are 0640: 0400 and 0200 for the owner, 0040 for the group. Under the common
    // mask 022 a new file would get 0644, so a replacement that did not carry the permissions over
    // would show.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    const ProgramResult again = Tool({"schema", file.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadWhole(file), printed.out);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // st_mode holds the file's type as well; the mask leaves the nine permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string err;  // how standard error starts
};

TEST_F(ContentToolSchemaTest, ItRefusesWhatItCannotDoSayingWhy) {
    const std::string folder = Dir().string();
    // A second file name makes the whole line an unknown command, status 2. A folder as the target
    // is a command understood whose write fails, status 4; the reason after the colon is not
    // pinned.
    const std::vector<Refusal> cases = {
        {{"schema", "a.json", "b.json"}, 2, "riposte-content: unknown command \"schema a.json b.json\""},
        {{"schema", folder}, 4, "riposte-content: can't write \"" + folder + "\": "},
    };
    for (const Refusal& c : cases) {
        const ProgramResult result = Tool(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.back() << ": " << result.err;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "") << c.arguments.back();
    }
}

}  // namespace
