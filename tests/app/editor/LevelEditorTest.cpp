// The level editor's model: each change is made on the scene file's text and changes only its
// own lines, undo takes it back to the byte, the checker follows every change, and a click picks
// the entry that made what it hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Ingame/AI/AiPatrolController.h"
#include "editor/LevelEditor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/platform/TextFile.h"
#include "support/MediaFiles.h"

namespace {

// Checks the level editor by opening a LevelEditor on a file in the fixture's own folder, making
// changes through it and comparing three things: the document's text, the scene read back from it
// and the bytes on disk. Expected text is matched by fragments, while undo and refused saves are
// held to the exact bytes through ReadAll. Diff serves the session test, which has to show that a
// save touches no other lines. CONTENT is where templates and source levels are read from; edits
// go to the copies, so the game's own levels stay as they are.
const std::filesystem::path CONTENT = RIPOSTE_CONTENT_DIR;

// A failed read is reported without ending the test, since a function that returns a value can't
// use the ASSERT macros; the caller then goes on with whatever text was filled in.
std::string ReadAll(const std::filesystem::path& file) {
    std::string text, error;
    EXPECT_TRUE(engine::TextFile::Read(file, text, error)) << error;
    return text;
}

// std::getline drops the newline, so "a" and "a\n" give the same one line. A difference in the
// final newline is therefore invisible to Diff, and byte checks must compare the ReadAll strings
// themselves.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of `after` that `before` lacks, and of `before` that `after` lacks, by a common-line
// walk (enough for edits that touch few lines).
struct LineDiff {
    // Both lists keep the order of their file. A line edited in place counts twice, its old form
    // in removed and its new form in added.
    std::vector<std::string> removed, added;
};
// Works in two passes: a table of the longest common run of lines, not necessarily adjacent, then
// a walk from the top that keeps the common lines and sorts the others into added and removed.
// Time and memory grow with the product of the two line counts, which is fine for level files.
LineDiff Diff(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    // common[i][j] is how many lines a from i on and b from j on can share in order. The extra
    // last row and column stand for an exhausted text and stay 0, so the fill can read i + 1 and j
    // + 1 without a bounds check.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // Filled from the end because each cell depends on the ones after it. The test is i-- > 0
    // because the index is unsigned: a condition of i >= 0 would always hold.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    LineDiff diff;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff.added.push_back(b[j++]);
        } else {
            diff.removed.push_back(a[i++]);
        }
    }
    return diff;
}

// GoogleTest builds a new fixture for each test, so files and edits don't carry over from one test
// to the next. Within a test the folder is shared, which matters when a loop copies the same level
// again.
class LevelEditorTest : public ::testing::Test {
protected:
    // A copy of a level of the game, edited where nothing else reads it.
    std::filesystem::path CopyOfLevel(const std::string& name = "level-2.json") {
        const std::filesystem::path file = _folder.Path() / name;
        // Without an overwrite option copy_file throws if the target exists, so a second copy of
        // the same name in one test needs the first removed.
        std::filesystem::copy_file(CONTENT / "scenes" / name, file);
        return file;
    }

    testing_support::MediaFolder _folder;
    engine::LocalFileSystem _files;
};

// Three unlike changes are made in one session, saved, undone to the start and saved again. The
// order matters: the first save makes the file differ from the original, so the final byte
// comparison proves that undo and the second save did the work.
TEST_F(LevelEditorTest, ASessionSavesOnlyItsLinesAndUndoingAllSavesTheOriginalBytes) {
    const std::filesystem::path file = CopyOfLevel();
    const std::string original = ReadAll(file);
    LevelEditor editor(CONTENT, file);
    ASSERT_TRUE(editor.Scene().Sound());
    EXPECT_FALSE(editor.Document().Unsaved());

    ASSERT_TRUE(editor.Place("Gunner", {2, 0.8f, 0})) << editor.Problem();
    EXPECT_EQ(editor.Selected(), "Gunner");
    ASSERT_TRUE(editor.Move("Room/Low Wall", {-3.5f, 0.8f, 0})) << editor.Problem();
    ASSERT_TRUE(editor.AddPatrolPoint("Ledge Guard")) << editor.Problem();
    EXPECT_EQ(editor.Selected(), "Ledge Route/PatrolPoint");
    ASSERT_TRUE(editor.Scene().Sound());
    EXPECT_TRUE(editor.Document().Unsaved());
    EXPECT_NE(editor.Title().find(" *"), std::string::npos);
    ASSERT_TRUE(editor.Save(_files)) << editor.Problem();
    EXPECT_FALSE(editor.Document().Unsaved());

    const std::string saved = ReadAll(file);
    const LineDiff diff = Diff(original, saved);
    // Changed in place: the wall's line, the route's last point and the guard's patrol list, and
    // the last object's line, which gains the comma before the gunner. New: the gunner's line
    // and the new point's, and the blank line that sets the last object apart, as it did before.
    const std::vector<const char*> changed = {"\"Low Wall\"", "\"East\"", "\"patrolPoints\"", "\"Exit Door\""};
    ASSERT_EQ(diff.removed.size(), changed.size()) << saved;
    // Compared index by index, so the names in changed must stand in the order of their lines in
    // the file, not in the order the edits were made. The size check above has to be fatal, or
    // this could index past the end.
    for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_NE(diff.removed[i].find(changed[i]), std::string::npos) << diff.removed[i];
    ASSERT_EQ(diff.added.size(), changed.size() + 3) << saved;
    EXPECT_NE(saved.find("\"name\": \"Low Wall\", \"position\": [-3.5, 0.8, 0]"), std::string::npos) << saved;
    EXPECT_NE(
        saved.find(
            "{ \"instance\": \"Exit Door\", \"position\": [7.1, 3, 0] },\n\n    { \"instance\": \"Gunner\", \"position\": [2, 0.8, 0] }\n"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\"patrolPoints\": [\"Ledge Route/West\", \"Ledge Route/East\", \"Ledge Route/PatrolPoint\"]"), std::string::npos)
        << saved;

    // Undo returns false once the history is empty, which ends the loop.
    while (editor.Undo()) {
    }
    // The text is the original again, but the file still holds the saved edits: unsaved means
    // different from what was last saved, not changed since opening.
    EXPECT_TRUE(editor.Document().Unsaved());
    ASSERT_TRUE(editor.Save(_files)) << editor.Problem();
    EXPECT_EQ(ReadAll(file), original);
    // Redo walks forward again over the same texts.
    EXPECT_TRUE(editor.Redo());
    // One redo brings back the oldest change, the placing of the gunner. That it works here also
    // shows that saving keeps the redo history.
    EXPECT_TRUE(editor.Scene().Scene().Find("Gunner"));
}

// Each change on its own: what it writes, and the scene it reads back as.
TEST_F(LevelEditorTest, EachChangeWritesItsEntryAndReadsBack) {
    struct Case {
        const char* what;
        std::function<bool(LevelEditor&)> change;
        const char* written;                        // a text the saved file now holds
        std::function<bool(engine::Scene&)> holds;  // what the scene read back shows
    };
    const std::vector<Case> cases = {
        {"resize",
         [](LevelEditor& e) {
             return e.Resize("Room/Ledge", {6, 0.5f, 4});
         },
         "\"scale\": [6, 0.5, 4]",
         [](engine::Scene& s) {
             return s.Find("Room/Ledge")->GetTransform().LocalScale() == engine::Vec3{6, 0.5f, 4};
         }},
        {"rename", [](LevelEditor& e) { return e.Rename("Room/Ledge", "Shelf"); }, "{ \"name\": \"Shelf\"",
         [](engine::Scene& s) { return s.Find("Room/Shelf") && !s.Find("Room/Ledge"); }},
        {"rename what is referred to", [](LevelEditor& e) { return e.Rename("Ledge Route", "High Route"); },
         "\"patrolPoints\": [\"High Route/West\", \"High Route/East\"]",
         [](engine::Scene& s) { return s.Find("High Route/West") != nullptr; }},
        {"reparent what is referred to", [](LevelEditor& e) { return e.Reparent("Ledge Route", "Room"); },
         "\"patrolPoints\": [\"Room/Ledge Route/West\", \"Room/Ledge Route/East\"]",
         [](engine::Scene& s) { return s.Find("Room/Ledge Route/West") != nullptr; }},
        {"rename an instance", [](LevelEditor& e) { return e.Rename("Exit Door", "Way Out"); }, "\"name\": \"Way Out\"",
         [](engine::Scene& s) { return s.Find("Way Out") != nullptr; }},
        {"duplicate", [](LevelEditor& e) { return e.Duplicate("Room/Low Wall"); }, "\"name\": \"Low Wall 2\"",
         [](engine::Scene& s) { return s.Find("Room/Low Wall 2") && s.Find("Room/Low Wall"); }},
        {"duplicate an instance", [](LevelEditor& e) { return e.Duplicate("Floor Guard"); }, "\"name\": \"Floor Guard 2\"",
         [](engine::Scene& s) { return s.Find("Floor Guard 2")->GetComponentInChildren<Ingame::AI::AiPatrolController>(true) != nullptr; }},
        {"delete", [](LevelEditor& e) { return e.Delete("Room/Low Wall"); }, "\"name\": \"Ledge\"",
         [](engine::Scene& s) { return !s.Find("Room/Low Wall") && s.Find("Room/Ledge"); }},
        {"reparent to the root", [](LevelEditor& e) { return e.Reparent("Room/Ledge", ""); }, "\"name\": \"Ledge\"",
         [](engine::Scene& s) { return s.Find("Ledge") && !s.Find("Room/Ledge"); }},
        // Under a parent with a pose of its own, it stays where it was in the level.
        {"reparent under a placed object", [](LevelEditor& e) { return e.Reparent("Exit Door", "Room/Ledge"); },
         "\"position\": [0.32, 0.5, 0]",
         [](engine::Scene& s) {
             const engine::SceneObject* door = s.Find("Room/Ledge/Exit Door");
             // Position() is the pose in the level, while the text written above holds the pose
             // relative to the ledge. The two differ, [0.32, 0.5, 0] against 7.1, 3, 0, and both
             // are checked.
             return door && door->GetTransform().Position() == engine::Vec3{7.1f, 3, 0};
         }},
        {"reparent under an object", [](LevelEditor& e) { return e.Reparent("Exit Door", "Room"); }, "{ \"instance\": \"Exit Door\"",
         [](engine::Scene& s) { return s.Find("Room/Exit Door") && !s.Find("Exit Door"); }},
        {"set a field of an entry", [](LevelEditor& e) { return e.SetField("Room/Ledge", 1, "material", "\"Floor\""); },
         "\"mesh\": \"Box\", \"material\": \"Floor\" },\n            { \"type\": \"Engine.Physics.BoxCollider\", \"size\": [1, 1, 1] } ] }\n      ] }",
         [](engine::Scene&) { return true; }},
        {"set a field of an instance's component",
         [](LevelEditor& e) {
             engine::SceneObject& door = *e.Scene().Scene().Find("Exit Door");
             // SetField takes the component's index on the built object, so the door's is looked
             // up by type name instead of being written down, and the test survives a template
             // whose components are reordered.
             for (std::size_t i = 0; i < door.Components().size(); ++i) {
                 const engine::Component& component = *door.Components()[i];
                 // The dereferenced component is passed so that typeid gives its actual class; on
                 // the pointer it would give only the pointer's static type.
                 if (engine::TypeRegistry::NameOf(typeid(component)) == "Ingame.ExitDoor")
                     return e.SetField("Exit Door", i, "enabled", "false");
             }
             // Reached when no component has that type; the ASSERT_TRUE on the change then fails.
             return false;
         },
         "{ \"instance\": \"Exit Door\", \"position\": [7.1, 3, 0], \"overrides\": [{ \"type\": \"Ingame.ExitDoor\", \"enabled\": false }] }",
         [](engine::Scene&) { return true; }},
        {"remove a patrol point", [](LevelEditor& e) { return e.RemovePatrolPoint("Ledge Guard", "Ledge Route/East"); },
         "\"patrolPoints\": [\"Ledge Route/West\"]",
         [](engine::Scene& s) { return !s.Find("Ledge Route/East") && s.Find("Ledge Route/West"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the first pass there is nothing to remove, and remove just returns false. On later
        // passes it clears the previous case's copy, which CopyOfLevel would refuse to overwrite.
        std::filesystem::remove(_folder.Path() / "level-2.json");
        const std::filesystem::path file = CopyOfLevel();
        // A new editor for each case means the history holds that one change, so a single Undo
        // below must give the whole text back.
        LevelEditor editor(CONTENT, file);
        ASSERT_TRUE(c.change(editor)) << editor.Problem();
        // The streamed message is evaluated only if the check fails, so front() is not called for
        // a sound scene.
        EXPECT_TRUE(editor.Scene().Sound()) << editor.Scene().Findings().front().Text();
        EXPECT_NE(editor.Document().Text().find(c.written), std::string::npos) << editor.Document().Text();
        EXPECT_TRUE(c.holds(editor.Scene().Scene()));
        ASSERT_TRUE(editor.Undo());
        // Nothing is saved in this loop, so the file still holds the untouched level to compare
        // with.
        EXPECT_EQ(editor.Document().Text(), ReadAll(file));
    }
}

// All cases share one editor, which works only because a refusal leaves nothing behind: a case
// that changed the text or left an undo step would make the later ones fail too.
TEST_F(LevelEditorTest, RefusedChangesLeaveTheTextAndSayWhy) {
    struct Case {
        const char* what;
        std::function<bool(LevelEditor&)> change;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a taken name", [](LevelEditor& e) { return e.Rename("Room/Ledge", "Floor"); }, "\"Room/Floor\" is taken"},
        {"a name with a slash", [](LevelEditor& e) { return e.Rename("Room/Ledge", "a/b"); }, "holds no \"/\""},
        {"under its own child", [](LevelEditor& e) { return e.Reparent("Room", "Room/Ledge"); }, "lies under \"Room\""},
        {"inside an instance",
         [](LevelEditor& e) {
             return e.Move("Exit Door/Glow", {0, 0, 0});
         },
         "inside an instance of \"Exit Door\""},
        {"no such template",
         [](LevelEditor& e) {
             return e.Place("Dragon", {0, 0, 0});
         },
         "no template named \"Dragon\""},
        {"a detection area of an instance", [](LevelEditor& e) { return e.AddDetectionArea("Floor Guard"); }, "detection area"},
        {"no such point", [](LevelEditor& e) { return e.RemovePatrolPoint("Ledge Guard", "Room/Floor"); }, "is not in the patrolPoints"},
    };
    const std::filesystem::path file = CopyOfLevel();
    LevelEditor editor(CONTENT, file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.change(editor));
        // Only a fragment of the message is matched, so its wording can grow around the part that
        // names the cause.
        EXPECT_NE(editor.Problem().find(c.reason), std::string::npos) << editor.Problem();
        EXPECT_FALSE(editor.Document().CanUndo());
        EXPECT_EQ(editor.Document().Text(), ReadAll(file));
    }
}

TEST_F(LevelEditorTest, TheCheckerMarksTheEntryInFaultAndHoldsEditsUntilItReads) {
    const std::filesystem::path file = CopyOfLevel();
    LevelEditor editor(CONTENT, file);
    // The guard's route names "Ledge Route/West": deleting the point leaves the name dangling.
    ASSERT_TRUE(editor.Delete("Ledge Route/West"));
    // The deletion itself was accepted: a dangling name does not refuse the change but shows up
    // afterwards as a finding.
    ASSERT_FALSE(editor.Scene().Sound());
    const std::vector<const EditedScene::Finding*> marked = editor.Scene().FindingsOf(*editor.Scene().Scene().Find("Ledge Guard"));
    ASSERT_FALSE(marked.empty());
    // The path is counted from 0, so this is the patrolPoints field in the second entry of the
    // guard's overrides. The fault belongs to the guard that refers to the point, not to the route
    // that lost it.
    EXPECT_NE(marked.front()->jsonPath.find("/overrides/1/patrolPoints"), std::string::npos) << marked.front()->Text();
    EXPECT_NE(marked.front()->Text().find("level-2.json:"), std::string::npos);
    EXPECT_TRUE(editor.Scene().FindingsOf(*editor.Scene().Scene().Find("Room/Floor")).empty());
    // The floor has no finding of its own, yet moving it is refused: one fault holds edits for the
    // whole level. Undo must stay available in that state, as it is the way out used next.
    EXPECT_FALSE(editor.Move("Room/Floor", {0, 0, 0}));
    EXPECT_NE(editor.Problem().find("does not read"), std::string::npos);
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Scene().Sound());
    EXPECT_TRUE(editor.Move("Room/Floor", {0, -1, 0}));
}

TEST_F(LevelEditorTest, ALevelOpenedInPlaceIsOneChangeAndOneUndoTakesItBack) {
    const std::filesystem::path file = CopyOfLevel();
    LevelEditor editor(CONTENT, file);
    const std::string own = editor.Document().Text();
    // Gives the editor a selection to lose, so the empty one expected after Replace means
    // something.
    ASSERT_TRUE(editor.Select("Room/Floor"));
    struct Case {
        const char* what;
        std::string text;
        bool sound;
    };
    const Case cases[] = {
        {"another level", ReadAll(CONTENT / "scenes" / "level-3.json"), true},
        {"a text that does not read", "{\"objects\": [", false},
    };
    for (const Case& c : cases) {
        // The name passed here goes only into the undo entry, "open opened.json"; the document
        // keeps its own file, so a later save writes to this level's path.
        editor.Replace(c.text, "opened.json");
        // Holds for the broken text as well: it is kept exactly as given and reported as unsound,
        // not turned away.
        EXPECT_EQ(editor.Document().Text(), c.text) << c.what;
        EXPECT_EQ(editor.Document().File(), file) << c.what << ": saved where this level is";
        EXPECT_EQ(editor.Scene().Sound(), c.sound) << c.what;
        EXPECT_EQ(editor.Selected(), "") << c.what;
        EXPECT_TRUE(editor.Document().Unsaved()) << c.what;
        EXPECT_EQ(editor.Document().UndoName(), "open opened.json") << c.what;
        ASSERT_TRUE(editor.Undo()) << c.what;
        EXPECT_EQ(editor.Document().Text(), own) << c.what;
        EXPECT_TRUE(editor.Scene().Sound()) << c.what;
        // Undo brings the text back to what the file holds, so nothing is left to save.
        EXPECT_FALSE(editor.Document().Unsaved()) << c.what;
    }
}

TEST_F(LevelEditorTest, AClickSelectsTheEntryThatMadeWhatItHits) {
    const std::filesystem::path file = CopyOfLevel();
    LevelEditor editor(CONTENT, file);
    // Rays from in front of the level, looking along +z as the play camera does.
    auto from = [](float x, float y) { return engine::ScreenRay{{x, y, -20}, {0, 0, 1}}; };
    struct Case {
        float x, y;
        const char* selected;  // "" for nothing
    };
    for (const Case& c : std::vector<Case>{{-4, 0.8f, "Room/Low Wall"},  // a wall in front of the back wall
                                           {0, 4, "Room/Back Wall"},
                                           {7.1f, 4.2f, "Exit Door"},         // a part of a copy selects its instance
                                           {3.6f, 3.8f, "Ledge Route/West"},  // a bare route point
                                           {40, 40, ""}}) {
        SCOPED_TRACE(c.selected);
        // SelectAt has to return true exactly when a name is expected. The same editor runs
        // through all cases, so the miss at 40, 40 comes after a selected route point and shows
        // that a click on nothing clears the selection.
        EXPECT_EQ(editor.SelectAt(from(c.x, c.y)), *c.selected != '\0');
        EXPECT_EQ(editor.Selected(), c.selected);
    }
}

TEST_F(LevelEditorTest, ANewLevelIsMadeOnItsFirstSaveAndNeverOverAnotherFile) {
    const std::filesystem::path file = _folder.Path() / "scenes" / "new-level.json";
    // Only the folder is made. The file must not exist yet, since that is what makes the editor
    // start a new level.
    std::filesystem::create_directories(file.parent_path());
    LevelEditor editor(CONTENT, file);
    EXPECT_TRUE(editor.Scene().Sound()) << editor.Scene().Findings().front().Text();
    // Unsaved before any edit, because there is no file behind the text yet.
    EXPECT_TRUE(editor.Document().Unsaved());
    EXPECT_EQ(LevelEditor::FreeNewLevelFile(_folder.Path()), file);
    // With half-unit steps 1.2 is 2.4 steps and goes to 2, giving 1; 0.7 is 1.4 steps, giving 0.5;
    // 0.1 is 0.2 steps, giving 0.
    ASSERT_TRUE(editor.Place("Gunner", editor.Snapped({1.2f, 0.7f, 0.1f})));
    EXPECT_NE(editor.Document().Text().find("\"position\": [1, 0.5, 0]"), std::string::npos);
    // Someone else made the file meanwhile: it is not replaced.
    { std::ofstream(file) << "{}"; }
    EXPECT_FALSE(editor.Save(_files));
    EXPECT_EQ(ReadAll(file), "{}");
    // With the other file gone the same editor can save: the earlier refusal was about the file on
    // disk and leaves no lasting state.
    std::filesystem::remove(file);
    ASSERT_TRUE(editor.Save(_files)) << editor.Problem();
    EXPECT_EQ(ReadAll(file), editor.Document().Text());
    // The first name is now taken by the saved level, so the next free one gets the number 2.
    EXPECT_EQ(LevelEditor::FreeNewLevelFile(_folder.Path()), _folder.Path() / "scenes" / "new-level-2.json");
}

TEST_F(LevelEditorTest, ASaveOverAFileChangedMeanwhileIsRefusedAndKeepsTheChanges) {
    const std::filesystem::path file = CopyOfLevel();
    LevelEditor editor(CONTENT, file);
    ASSERT_TRUE(editor.Move("Room/Low Wall", {-3, 0.8f, 0}));
    // Another editor saved the file after this one read it: neither change is lost.
    const std::string theirs = ReadAll(file) + "\n";
    { std::ofstream(file, std::ios::binary) << theirs; }
    EXPECT_FALSE(editor.Save(_files));
    EXPECT_NE(editor.Problem().find("can't save"), std::string::npos) << editor.Problem();
    EXPECT_EQ(ReadAll(file), theirs);
    // The refused save must not mark the document as saved, or the designer could close it and
    // lose the move.
    EXPECT_TRUE(editor.Document().Unsaved());
    EXPECT_NE(editor.Title().find(" *"), std::string::npos);
}

TEST_F(LevelEditorTest, ThePaletteHoldsWhatADesignerPlaces) {
    LevelEditor editor(CONTENT, CopyOfLevel());
    const std::vector<std::string> palette = editor.Palette();
    for (const char* placed : {"Gunner", "Brute", "Exit Door", LevelEditor::WALL}) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), placed), palette.end()) << placed;
    }
    // These must stay out of the palette, so a template added for the level's fixed parts belongs
    // in this list and one meant for placing in the list above.
    for (const char* fixture : {"Managers", "Player", "Bullet", "HUD"}) {
        EXPECT_EQ(std::find(palette.begin(), palette.end(), fixture), palette.end()) << fixture;
    }
}

}  // namespace
