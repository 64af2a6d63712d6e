#include <gtest/gtest.h>

#include "support/PlatformSkips.h"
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
                         templates + ":1:49: /templates/0/components/0: level above 5",
                         level + ":2:9: /objects/0/components/1: warning: level above 3",
                         level + ":2:88: /objects/1/overrides/0: level above 5",
                     }));
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[1].kind, ContentValidator::Finding::Kind::Warning);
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
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  (Folder() / "sounds" / "sounds.json").string() + ":2:61: /assets/1/volume: the value 2 is above the most allowed 1",
                  (Folder() / "templates" / "t.json").string() + ":1:49: /templates/0/components/0: level above 5",
              }));
}

// A FIFO in the content folder (left by a tool, or made on purpose) would stop the check for ever
// if it were opened for reading and waited on: it is one finding, and the rest is still checked.
TEST_F(ContentValidatorTest, AFifoAmongTheFilesIsReportedAndTheRestChecked) {
    RIPOSTE_SKIP_WITHOUT_SPECIAL_FILES();
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Tests.Checked", "level": 9 } ] } ] })");
    Write("scenes/level.json", R"({ "objects": [] })");
    const std::filesystem::path fifo = Folder() / "assets" / "a.json";
    std::filesystem::create_directories(fifo.parent_path());
    if (::mkfifo(fifo.c_str(), 0600) != 0) GTEST_SKIP() << "this system makes no FIFOs";
    std::vector<std::string> texts;
    for (const auto& finding : ContentValidator::Validate(Folder())) texts.push_back(finding.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         // No text, so no line to point at.
                         fifo.string() + ": /: the file can't be read: it is not a regular file",
                         (Folder() / "templates" / "t.json").string() + ":1:49: /templates/0/components/0: level above 5",
                     }));
}

// A fault is reported in its own file alone. A file that uses what a faulty file declares is not
// blamed for it: it is told once for each faulty file it uses, at the first use, and its own
// faults are still found. The build's renderer settings are a use too.
TEST_F(ContentValidatorTest, AFaultStaysInItsFileAndItsUsesAreToldOnceAsNotChecked) {
    Write("build.json", R"({ "scenes": ["scenes/one.json", "scenes/two.json"], "renderer": "Fast" })");
    Write("assets/tuning.json", R"({ "assets": [ { "type": "Tests.Tuning", "name": "Fast", "speed": -1 },
    { "type": "Tests.Tuning", "name": "Slow" } ] })");
    Write("templates/runners.json", R"({ "templates": [
    { "name": "Runner", "components": [ { "type": "Tests.Sample", "tuning": "Fast" } ], "children": [ { "name": "Legs" } ] },
    { "name": "Walker", "components": [ { "type": "Tests.Sample", "tuning": "Slow" } ] } ] })");
    Write("templates/sound.json", R"({ "templates": [ { "name": "Sound" } ] })");
    Write("scenes/one.json", R"({ "objects": [
    { "instance": "Runner" },
    { "instance": "Walker" },
    { "name": "A", "components": [ { "type": "Tests.Sample", "recorder": "Runner/Legs", "spawn": "Sound", "nope": 1 } ] } ] })");
    Write("scenes/two.json", R"({ "objects": [ { "instance": "Walker", "overrides": [ { "type": "Tests.Sample", "count": 3 } ] } ] })");
    using Kind = ContentValidator::Finding::Kind;
    std::vector<std::string> texts;
    std::vector<Kind> kinds;
    for (const auto& finding : ContentValidator::Validate(Folder())) {
        texts.push_back(finding.Text());
        kinds.push_back(finding.kind);
    }
    const std::string tuning = (Folder() / "assets" / "tuning.json").string();
    const std::string runners = (Folder() / "templates" / "runners.json").string();
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  tuning + ":1:57: /assets/0/speed: the value -1 is below the least allowed 0",
                  runners + ":2:67: /templates/0/components/0/tuning: not checked: uses the data asset \"Fast\", which is faulty (" +
                      tuning + ")",
                  (Folder() / "build.json").string() + ":1:53: /renderer: not checked: uses the data asset \"Fast\", which is faulty (" +
                      tuning + ")",
                  (Folder() / "scenes" / "one.json").string() +
                      ":2:7: /objects/0/instance: not checked: uses the template \"Runner\", which is faulty (" + runners + ")",
                  (Folder() / "scenes" / "one.json").string() + ":4:107: /objects/2/components/0/nope: unknown field of Tests.Sample",
                  (Folder() / "scenes" / "two.json").string() +
                      ":1:18: /objects/0/instance: not checked: uses the template \"Walker\", which is faulty (" + runners + ")",
              }));
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Error, Kind::NotChecked, Kind::NotChecked, Kind::NotChecked, Kind::Error, Kind::NotChecked}));
}

// What a file that is not JSON declares is not known: a name no other file gives may be one of
// its, and is told so once.
TEST_F(ContentValidatorTest, ANameAFileThatIsNotJsonMayDeclareIsNotBlamedOnItsUse) {
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("templates/broken.json", R"({ "templates": [ { "name": "Hud" )");
    Write("scenes/level.json", R"({ "objects": [ { "instance": "Hud" }, { "instance": "Pause" } ] })");
    std::vector<std::string> texts;
    for (const auto& finding : ContentValidator::Validate(Folder())) texts.push_back(finding.Text());
    const std::string broken = (Folder() / "templates" / "broken.json").string();
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  broken + ":1:34: /: not valid JSON: unexpected end of input; expected '}'",
                  (Folder() / "scenes" / "level.json").string() +
                      ":1:18: /objects/0/instance: not checked: uses the template \"Hud\", perhaps from " + broken + ", which is faulty",
              }));
}

}  // namespace
