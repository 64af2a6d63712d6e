#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "ContentFolderFixture.h"
#include "engine/content/ContentValidator.h"

using engine::ContentValidator;

namespace {

class ContentValidatorTest : public content_samples::ContentFolderFixture {};

// What the on-edit checks log is reported at the component, in the file that holds it: a shared
// template's file or a scene's.
TEST_F(ContentValidatorTest, OnEditChecksAreReportedAtTheirComponent) {
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Tests.Checked", "level": 9 } ] } ] })");
    Write("scenes/level.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "Tests.Checked", "level": 1 },
        { "type": "Tests.Checked", "level": 4 } ] }, { "instance": "T", "overrides": [ { "type": "Tests.Checked", "level": 6 } ] } ] })");
    const std::vector<ContentValidator::Finding> findings = ContentValidator::Validate(Folder());
    std::vector<std::string> texts;
    for (const auto& finding : findings) texts.push_back(finding.Text());
    const std::string templates = (Folder() / "templates" / "t.json").string();
    const std::string level = (Folder() / "scenes" / "level.json").string();
    EXPECT_EQ(texts, (std::vector<std::string>{
                         templates + ": /templates/0/components/0: level above 5",
                         level + ": /objects/0/components/1: warning: level above 3",
                         level + ": /objects/1/overrides/0: level above 5",
                     }));
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_FALSE(findings[1].isError);
}

// The sounds folder is part of what an author's check reads: a clip out of range is reported at
// its file and pointer like any other fault, and the templates read after it are still checked.
TEST_F(ContentValidatorTest, AFaultySoundClipIsReportedAtItsFileAndPointer) {
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("sounds/sounds.json", R"({ "assets": [ { "type": "Engine.Audio.SoundClip", "name": "fine" },
        { "type": "Engine.Audio.SoundClip", "name": "loud", "volume": 2 } ] })");
    Write("templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Tests.Checked", "level": 9 } ] } ] })");
    Write("scenes/level.json", R"({ "objects": [] })");
    std::vector<std::string> texts;
    for (const auto& finding : ContentValidator::Validate(Folder())) texts.push_back(finding.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         (Folder() / "sounds" / "sounds.json").string() + ": /assets/1/volume: the value 2 is above the most allowed 1",
                         (Folder() / "templates" / "t.json").string() + ": /templates/0/components/0: level above 5",
                     }));
}

// A FIFO in the content folder (left by a tool, or made on purpose) would stop the check for ever
// if it were opened for reading and waited on: it is one finding, and the rest is still checked.
TEST_F(ContentValidatorTest, AFifoAmongTheFilesIsReportedAndTheRestChecked) {
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Tests.Checked", "level": 9 } ] } ] })");
    Write("scenes/level.json", R"({ "objects": [] })");
    const std::filesystem::path fifo = Folder() / "assets" / "a.json";
    std::filesystem::create_directories(fifo.parent_path());
    if (::mkfifo(fifo.c_str(), 0600) != 0) GTEST_SKIP() << "this system makes no FIFOs";
    std::vector<std::string> texts;
    for (const auto& finding : ContentValidator::Validate(Folder())) texts.push_back(finding.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         fifo.string() + ": /: the file can't be read: it is not a regular file",
                         (Folder() / "templates" / "t.json").string() + ": /templates/0/components/0: level above 5",
                     }));
}

}  // namespace
