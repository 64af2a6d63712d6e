// What riposte-content's writes leave: an edit never replaces what another program saved since
// the tool read the file, and changes nothing of the file but its text (permissions, owner, a
// symbolic link to it, its other names); a new file never replaces one; a write that may not
// survive a power cut says so; the temporary files of a killed tool are tidied away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content-tool/ContentTool.h"
#include "engine/core/AtomicFile.h"
#include "support/FaultyFileSystem.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

// A guard walking a route held apart from it: add-patrol-point writes a point under "Route".
const std::string SCENE = R"({
  "assets": [ { "type": "Ingame.AI.AiData", "name": "Guard Tuning" } ],
  "objects": [
    { "name": "Managers", "components": [ { "type": "Ingame.AI.ActorManager" } ] },
    { "name": "Guard", "components": [
        { "type": "Ingame.AI.AiBehaviourController", "aiData": "Guard Tuning" },
        { "type": "Ingame.AI.AiPatrolController", "patrollingPointsParent": "Route", "patrolPoints": [] },
        { "type": "Ingame.AI.AiSight" } ] },
    { "name": "Route" }
  ]
}
)";
// Differs from SCENE, so a test can tell the editor's save from both the text the tool read and
// the text it would write.
const std::string EDITORS = R"({ "objects": [ { "name": "Saved by the editor" } ] }
)";

// A file that can't be opened reads as "", the same as an empty one, so tests that care whether a
// file is there check that separately.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes into the file that is there, cut to nothing first, so its inode, permissions and other
// names stay. This is the save "in place" of the cases below.
void WriteWhole(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Sorted, because a directory iterator promises no order. Comparing the whole list shows any
// temporary file left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls ContentTool inside the test's own process instead of starting the program. That is what
// lets a test hook into the stages of a write, pass a failing file system or change the
// file-creation mask.
class ContentToolWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Content() / "scenes");
        WriteWhole(Content() / "build.json", R"({ "scenes": ["scenes/level.json"] })");
        WriteWhole(Scene(), SCENE);
    }
    // The hook is set through a static function and outlives the fixture, while the action in it
    // refers to variables of the test. Left set, it would run in the next test's writes on
    // variables that are gone.
    void TearDown() override { AtomicFile::SetStageHookForTests(nullptr); }

    fs::path Content() { return _world.TempDir() / "content"; }
    fs::path Scene() { return Content() / "scenes" / "level.json"; }
    fs::path NewAsset() { return Content() / "assets" / "NewPlayerData.json"; }

    // `files` is handed to the tool, so a test can make a single file operation fail; by default
    // the tool works on the real disk.
    ToolRun Tool(std::vector<std::string> arguments, engine::IFileSystem& files = engine::LocalFileSystem::Instance()) {
        arguments.insert(arguments.end(), {"--content", Content().string()});
        std::ostringstream out, err;
        const int status = ContentTool("riposte-content", out, err, files).Run(arguments);
        return {status, out.str(), err.str()};
    }
    ToolRun AddPoint() { return Tool({"add-patrol-point", Scene().string(), "Guard"}); }
    // Runs `action` just before the tool puts its file in place: what another program does
    // between the tool's read and its write.
    static void Meanwhile(std::function<void()> action) {
        // The hook owns the action and stays set after it has run: it runs again for every file
        // that reaches this stage, until the next call replaces it or TearDown clears it.
        AtomicFile::SetStageHookForTests([action = std::move(action)](AtomicFile::Stage stage) {
            if (stage == AtomicFile::Stage::Synced) action();
        });
    }

    testing_support::TestWorld _world;
};

TEST_F(ContentToolWritesTest, AnEditIsRefusedWhenAnotherProgramSavedTheFileSinceItWasRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& scene)> meanwhile;
        bool written;                     // the edit goes ahead
        const char* reason;               // why not
        std::optional<std::string> left;  // the file's text afterwards, when the edit is refused
    };
    // The third case shows that the text decides: the file was saved again, but with what the tool
    // had read, so nobody's work is lost and the edit goes ahead.
    const Case cases[] = {
        {"an editor saved it in place", [](const fs::path& scene) { WriteWhole(scene, EDITORS); }, false, "changed since it was read",
         EDITORS},
        {"an editor saved it by a rename of its own",
         [](const fs::path& scene) {
             WriteWhole(scene.string() + ".editor", EDITORS);
             fs::rename(scene.string() + ".editor", scene);
         },
         false, "changed since it was read", EDITORS},
        {"an editor saved it with the same text", [](const fs::path& scene) { WriteWhole(scene, SCENE); }, true, "", {}},
        {"it was removed", [](const fs::path& scene) { fs::remove(scene); }, false, "was removed since it was read", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the case before changed, so that the tool reads the same scene each time.
        WriteWhole(Scene(), SCENE);
        // The action refers to this round's `c`. Setting a new one before each run keeps the hook
        // from using a case whose round is over.
        Meanwhile([&] { c.meanwhile(Scene()); });
        const ToolRun run = AddPoint();
        if (c.written) {
            EXPECT_EQ(run.status, ContentTool::OK) << run.err;
            EXPECT_NE(ReadWhole(Scene()).find("\"Route/PatrolPoint\""), std::string::npos);
            continue;
        }
        EXPECT_EQ(run.status, ContentTool::WRITE_FAILED) << run.err;
        EXPECT_NE(run.err.find("can't write \"" + Scene().string() + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fs::exists(Scene()), c.left.has_value());
        if (c.left) {
            EXPECT_EQ(ReadWhole(Scene()), *c.left);
        }
        // No temporary file may stay after a refusal. For the removed scene the list is empty: the
        // tool must not bring back a file that another program took away.
        EXPECT_EQ(Names(Scene().parent_path()), c.left ? std::vector<std::string>{"level.json"} : std::vector<std::string>{});
    }
}

TEST_F(ContentToolWritesTest, AnEditKeepsThePermissionsAndTheOwnerOfTheFile) {
    const bool privileged = ::geteuid() == 0;
    // Wider and narrower than what a new file gets under the common mask 022, which is 0644: 0664
    // would lose the group's write bit and 0600 would gain readers if the permissions were not
    // carried over.
    for (const unsigned permissions : {0644u, 0640u, 0664u, 0600u}) {
        SCOPED_TRACE(permissions);
        WriteWhole(Scene(), SCENE);
        // Set with chmod, which the file-creation mask does not touch, so that exactly these bits
        // are on the file.
        ASSERT_EQ(::chmod(Scene().c_str(), permissions), 0);
        // Only a privileged tool may keep an owner that is not its own; any other keeps its own.
        if (privileged) {
            ASSERT_EQ(::chown(Scene().c_str(), 4321, 4322), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(Scene().c_str(), &before), 0);

        const ToolRun run = AddPoint();
        ASSERT_EQ(run.status, ContentTool::OK) << run.err;
        struct stat after {};
        ASSERT_EQ(::stat(Scene().c_str(), &after), 0);
        // A new inode means that a new file took the name. Its permissions and owner can then only
        // be right because the tool copied them, not because they were left alone.
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written over";
        // The mask 07777 takes in the set-user, set-group and sticky bits, so none of these may
        // appear either.
        EXPECT_EQ(after.st_mode & 07777, permissions);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
}

TEST_F(ContentToolWritesTest, AnEditOfASymbolicallyLinkedSceneChangesTheFileTheLinkNamesAndTheLinkStays) {
    const fs::path shared = _world.TempDir() / "shared" / "level.json";
    fs::create_directories(shared.parent_path());
    fs::rename(Scene(), shared);
    // A relative link is resolved from the folder it lies in: from content/scenes two steps up is
    // the temporary folder, where "shared" lies.
    fs::create_symlink("../../shared/level.json", Scene());

    const ToolRun run = AddPoint();
    ASSERT_EQ(run.status, ContentTool::OK) << run.err;
    // Putting the new file in the link's own place would leave a regular file here and the old
    // text in the shared one.
    EXPECT_TRUE(fs::is_symlink(Scene()));
    EXPECT_EQ(fs::read_symlink(Scene()), "../../shared/level.json");
    EXPECT_NE(ReadWhole(shared).find("\"Route/PatrolPoint\""), std::string::npos);
    // The link's target is the file replaced, and no temporary file may stay beside it.
    EXPECT_EQ(Names(shared.parent_path()), std::vector<std::string>{"level.json"});
}

// A replacement would give the edit to one name and leave the other with the old text.
TEST_F(ContentToolWritesTest, AnEditOfASceneWithAnotherNameIsRefusedAndBothNamesStay) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's files have no hard links";
#endif
    const fs::path other = _world.TempDir() / "other-name.json";
    fs::create_hard_link(Scene(), other);

    const ToolRun run = AddPoint();
    EXPECT_EQ(run.status, ContentTool::WRITE_FAILED) << run.err;
    EXPECT_NE(run.err.find("has 2 names (hard links)"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWhole(Scene()), SCENE);
    EXPECT_EQ(fs::hard_link_count(Scene()), 2u);
    // Both names still lead to the same file, so neither was replaced on its own; equal texts
    // alone would not show that.
    EXPECT_TRUE(fs::equivalent(Scene(), other));
    EXPECT_EQ(Names(Scene().parent_path()), std::vector<std::string>{"level.json"});
}

TEST_F(ContentToolWritesTest, NewNeverReplacesAFileMadeAfterItLooked) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> meanwhile;
    };
    // A link to nothing takes the name as well, although a check that follows links would say that
    // no file is there.
    const Case cases[] = {
        {"a file", [](const fs::path& file) { WriteWhole(file, "tuned by hand"); }},
        {"a symbolic link to nothing", [](const fs::path& file) { fs::create_symlink("gone.json", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the file of the round before away with its folder, so the tool finds the name free
        // and gets as far as the hook. It has to make the folder again.
        fs::remove_all(NewAsset().parent_path());
        Meanwhile([&] { c.meanwhile(NewAsset()); });
        const ToolRun run = Tool({"new", "player-data"});
        EXPECT_EQ(run.status, ContentTool::WRITE_FAILED) << run.err;
        EXPECT_NE(run.err.find("appeared while it was being written"), std::string::npos) << run.err;
        // The link has to be looked at itself: reading through it gives "", as its target does not
        // exist.
        if (fs::is_symlink(NewAsset())) {
            EXPECT_EQ(fs::read_symlink(NewAsset()), "gone.json");
        } else {
            EXPECT_EQ(ReadWhole(NewAsset()), "tuned by hand");
        }
        EXPECT_EQ(Names(NewAsset().parent_path()), std::vector<std::string>{"NewPlayerData.json"});
    }
}

// Not the temporary file's own-user-only permissions: an asset others of the team may read.
TEST_F(ContentToolWritesTest, ANewFileGetsThePermissionsAnyNewFileOfTheUserGets) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's files take no file-creation mask";
#endif
    // A new file gets 0666 less the bits of the mask: 022 leaves 0644, 027 leaves 0640 and 002
    // leaves 0664.
    for (const auto& [mask, permissions] : {std::pair{022u, 0644u}, std::pair{027u, 0640u}, std::pair{002u, 0664u}}) {
        SCOPED_TRACE(mask);
        fs::remove_all(NewAsset().parent_path());
        // The mask belongs to the whole process, so it is put back straight after the run, before
        // an assertion can leave the test.
        const mode_t before = ::umask(mask);
        const ToolRun run = Tool({"new", "player-data"});
        ::umask(before);
        ASSERT_EQ(run.status, ContentTool::OK) << run.err;
        struct stat info {};
        ASSERT_EQ(::stat(NewAsset().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, permissions);
    }
}

TEST_F(ContentToolWritesTest, ANewFileThatMayNotSurviveAPowerCutIsToldAsWrittenButNotKnownToBeDurable) {
    testing_support::FaultyFileSystem files;
    // A new name in a folder is only sure to outlast a power cut once the folder itself is synced,
    // and for that it has to be opened. The failure comes at that point, with the file already in
    // place.
    files.Fail(testing_support::FaultyFileSystem::Call::OpenDirectory, std::errc::io_error, 1, 0);
    const ToolRun run = Tool({"new", "player-data"}, files);
    // The status is that of a failed write although the file is there, so a script does not take
    // it for certain. The message has to tell the two apart, hence the check that "can't write" is
    // not said.
    EXPECT_EQ(run.status, ContentTool::WRITE_FAILED);
    EXPECT_EQ(run.err.rfind("riposte-content: wrote \"" + NewAsset().string() + "\", but it may not survive a power cut: ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("not known to be durable"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("can't write"), std::string::npos) << run.err;
    EXPECT_NE(ReadWhole(NewAsset()).find("\"NewPlayerData\""), std::string::npos);
}

TEST_F(ContentToolWritesTest, TheTemporaryFilesOfAKilledToolGoWithTheNextWriteAndValidateIgnoresThem) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // a process that is gone
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // shares in copy with the test program.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process id; only afterwards does the
    // id belong to no process.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const fs::path scenes = Scene().parent_path();
    const std::string killed = AtomicFile::TemporaryName(Scene(), child);
    // The parent of the test program is a process other than this one, so its file stands for
    // another writer's and has to survive.
    const std::string live = AtomicFile::TemporaryName(Scene(), ::getppid());  // a writer still at work
    // Text cut off in the middle, which would be a fault of its own if validate took the file for
    // a scene.
    WriteWhole(scenes / killed, "{ \"objects\": [ { \"na");
    WriteWhole(scenes / live, "{ \"objects\": [ { \"name\":");
    fs::create_directories(Content() / "assets");
    const std::string killedAsset = AtomicFile::TemporaryName(Content() / "assets" / "Tuning.json", child);
    WriteWhole(Content() / "assets" / killedAsset, "{ \"assets\": [ { \"ty");

    const ToolRun checked = Tool({"validate"});
    EXPECT_EQ(checked.out.find(".tmp-"), std::string::npos) << checked.out;

    const ToolRun edited = AddPoint();
    ASSERT_EQ(edited.status, ContentTool::OK) << edited.err;
    // The edit removed the dead writer's file and left the other. Names() sorts, and the temporary
    // name comes before "level.json".
    EXPECT_EQ(Names(scenes), (std::vector<std::string>{live, "level.json"}));
    EXPECT_EQ(Names(Content() / "assets"), std::vector<std::string>{killedAsset}) << "only the edited file's are tidied";
}

}  // namespace
