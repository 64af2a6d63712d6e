/*
 * Turns command-line words into one command and returns its exit status. Run first separates
 * options from words, then matches the words. Scene edits and the schema are dispatched before a
 * content folder is settled, since an edit can search from its scene file and the schema needs
 * none; validate and new then get a folder from --content or from the program's location. Results
 * such as findings and object paths go to _out, while refusals and progress go to _err, so the
 * output can be piped. Commands that write files do so through _files.
 */
#include "content-tool/ContentTool.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "ContentFolder.h"
#include "content-tool/EnemyEdit.h"
#include "content-tool/SchemaCommand.h"
#include "engine/content/AssetFileWriter.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Executable.h"
#include "engine/platform/LocalFileSystem.h"

namespace {

// --help and Help() both give out this text, so a change to a command, an option or a Status value
// has to be repeated here. A closing parenthesis directly followed by a double quote would end the
// raw string early.
constexpr const char* HELP = R"(Usage: riposte-content COMMAND [--content DIR]

Checks the game's content, writes its schema, starts new data assets and adds to the enemies
of a scene file.

Commands:
  validate          read the build, every shared asset and template file and every scene of
                    the build, run the components' on-edit checks, and print every error of
                    every file as "FILE:LINE:COLUMN: JSON-POINTER: reason"; a place that uses
                    what a faulty file declares is said once as "not checked: uses ...",
                    rather than as an error of its own
  schema [FILE]     write the JSON Schema (draft 2020-12) of build.json and of the scene,
                    template, data asset and sound files, made from the registered types, to
                    FILE (replaced) or to standard output; it reads no content folder
                    (--content is ignored)
  new player-data   write assets/NewPlayerData.json: a PlayerData asset "NewPlayerData" with
                    the defaults of every field
  new ai-data       write assets/NewAiData.json: an AiData asset "NewAiData" with the
                    defaults of every field
  add-patrol-point SCENE-FILE OBJECT-PATH
                    add a patrol point to the enemy at OBJECT-PATH ("Enemies/Guard") of the
                    scene file: an object "PatrolPoint" at the enemy's position, under the
                    enemy's patrollingPointsParent (the enemy itself when that is not set),
                    appended to its patrolPoints; prints the new object's path
  add-detection-area SCENE-FILE OBJECT-PATH
                    the same for a detection area: an object "DetectionArea" with a box
                    collider and an Ingame.AI.AiDetectionArea, under detectionAreasParent,
                    appended to detectionAreas
                    Both change only the lines of the change and replace the file atomically,
                    with its permissions (a symbolic link stays and its file changes); a file
                    that changed since it was read, or that has other names (hard links), is
                    left as it is.
                    For an enemy placed as an instance of a template, the parent must be an
                    object of the scene file, set in an override of the instance; the whole
                    list is then written into that override. A patrol point without such a
                    parent gets one there first: the object its route's points lie under,
                    else a new root object "<enemy name> Route". A detection area without
                    one is refused.

Options:
  --content DIR     the content folder (default: the one installed with the program; for
                    add-patrol-point and add-detection-area, the nearest folder above the
                    scene file that holds a build.json)
  --help            show this text
  --version         show the version
  --                end the options: every later word is a command's (a file named "-x")

Exit status:
  0  the content is sound, or the file was written
  1  validate found errors, or the scene file to change holds errors
  2  the command line is wrong
  3  the content folder can't be found; the scene file, the object or its component
     isn't there, or the new object's parent is inside a template's instance
  4  the new file exists already, or a file couldn't be written (a scene file that another
     program changed since it was read, or that has more than one name, is not written), or
     it was written but can't be known to survive a power cut
)";

// One row per asset the tool can start: the word typed after "new", the type's name in the
// registry, and a name used both for the asset and for its file.
struct NewAsset {
    const char* kind;
    const char* type;
    const char* name;
};
// With "ai-data", the type looked up is Ingame.AI.AiData and the file is assets/NewAiData.json. A
// new row is enough for the command to work, but HELP lists the kinds separately.
constexpr NewAsset NEW_ASSETS[] = {
    {"player-data", "PlayerData", "NewPlayerData"},
    {"ai-data", "Ingame.AI.AiData", "NewAiData"},
};

}  // namespace

const char* ContentTool::Help() { return HELP; }

// Returns the status it was given, so a caller can report and leave in one statement.
int ContentTool::Fail(int status, const std::string& reason) {
    _err << "riposte-content: " << reason << "\n";
    return status;
}

// Options may stand before, between or after the words, up to a "--". They are handled from left
// to right, so "validate --help" prints the help, while an unknown option ahead of --help is
// refused first.
int ContentTool::Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    std::optional<std::string> content;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (optionsEnded) {
            words.push_back(a);
            continue;
        }
        if (a == "--") {
            // What follows is a command's own words, even a scene file or object named "-x".
            optionsEnded = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            _out << HELP;
            return OK;
        }
        if (a == "--version") {
            _out << "riposte-content " << RIPOSTE_VERSION << "\n";
            return OK;
        }
        if (a == "--content" || a.starts_with("--content=")) {
            if (a == "--content" && i + 1 >= arguments.size()) return Fail(USAGE, "--content needs a value (try riposte-content --help)");
            // The two-word form steps i past the value, so the next argument is taken as the
            // folder even if it starts with a dash. The other form cuts the 10 characters of
            // "--content=". When the option is repeated, the last folder wins.
            content = a == "--content" ? arguments[++i] : a.substr(std::string("--content=").size());
            if (content->empty()) return Fail(USAGE, "--content needs a value (try riposte-content --help)");
        } else if (a.starts_with("-")) {
            // A lone "-" ends up here too, so it can't be used to mean standard output.
            return Fail(USAGE, "unknown option \"" + a + "\" (try riposte-content --help)");
        } else {
            words.push_back(a);
        }
    }
    // This comes before the folder lookup below so that content can stay unset, which tells
    // EnemyEdit to search upwards from the scene file.
    if (words.size() == 3 && (words[0] == "add-patrol-point" || words[0] == "add-detection-area")) {
        const auto kind = words[0] == "add-patrol-point" ? EnemyEdit::Kind::PatrolPoint : EnemyEdit::Kind::DetectionArea;
        return AddToEnemy(kind, content, words[1], words[2]);
    }
    if (!words.empty() && words[0] == "schema" && words.size() <= 2) {
        // Made from the registered types alone: no content folder is read, even one given.
        return SchemaCommand::Run(words.size() == 2 ? std::optional(words[1]) : std::nullopt, _out, _err, _files);
    }
    if (!content) {
        const auto found = ContentFolder::Find(engine::Executable::Location(_argv0.c_str()));
        if (!found) return Fail(BAD_INPUT, "can't find the content folder; give --content DIR");
        content = found->string();
    } else {
        std::error_code ec;
        // With the error_code overload, a path that can't be examined gives false instead of
        // throwing, and is refused like a missing folder.
        if (!std::filesystem::is_directory(*content, ec)) return Fail(BAD_INPUT, "the content folder \"" + *content + "\" is not a folder");
    }
    if (words.size() == 1 && words[0] == "validate") return Validate(*content);
    if (words.size() == 2 && words[0] == "new") return NewAsset(*content, words[1]);
    if (words.empty()) return Fail(USAGE, "a command is needed (try riposte-content --help)");
    // Known commands with the wrong number of words also arrive here, so "validate extra" is
    // reported whole as the unknown command.
    std::string said;
    for (const auto& w : words) said += (said.empty() ? "" : " ") + w;
    return Fail(USAGE, "unknown command \"" + said + "\" (try riposte-content --help)");
}

// Passes the edit's status on unchanged, as EnemyEdit already answers in ContentTool's Status
// values. A given folder is checked here; an unset one is left for EnemyEdit to find.
int ContentTool::AddToEnemy(EnemyEdit::Kind kind, const std::optional<std::string>& content, const std::string& sceneFile,
                            const std::string& objectPath) {
    std::optional<std::filesystem::path> folder;
    if (content) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*content, ec)) return Fail(BAD_INPUT, "the content folder \"" + *content + "\" is not a folder");
        folder = *content;
    }
    const EnemyEdit::Outcome outcome = EnemyEdit::Run(kind, folder, sceneFile, objectPath, _files);
    // Printed before the status is looked at: a file that was written but may not survive a power
    // cut comes back as WRITE_FAILED, and its new object's path still has to reach the caller.
    if (!outcome.made.empty()) _out << outcome.made << "\n";
    if (outcome.status != OK) return Fail(outcome.status, outcome.message);
    _err << "riposte-content: " << outcome.message << "\n";
    // A warning leaves the status at OK, because the edit was made.
    if (!outcome.warning.empty()) _err << "riposte-content: warning: " << outcome.warning << "\n";
    return OK;
}

int ContentTool::Validate(const std::string& content) {
    using Kind = engine::ContentValidator::Finding::Kind;
    const auto findings = engine::ContentValidator::Validate(content);
    std::size_t errors = 0;
    std::size_t unchecked = 0;
    for (const auto& finding : findings) {
        _out << finding.Text() << "\n";
        if (finding.kind == Kind::Error) ++errors;
        if (finding.kind == Kind::NotChecked) ++unchecked;
    }
    // Unchecked places fail the run even with no errors counted, since nothing is known about
    // them. One error and two such places give "1 error in the content, and 2 places not checked
    // as they use faulty content".
    if (errors > 0 || unchecked > 0) {
        std::string said = std::to_string(errors) + (errors == 1 ? " error" : " errors") + " in the content";
        if (unchecked > 0)
            said += ", and " + std::to_string(unchecked) +
                    (unchecked == 1 ? " place not checked as it uses" : " places not checked as they use") + " faulty content";
        return Fail(CONTENT_FAULTY, said);
    }
    _err << "riposte-content: the content is sound\n";
    return OK;
}

// A matching row returns on every path through the loop body, so the line after the loop is
// reached just for a kind that no row has. The match is exact, including case.
int ContentTool::NewAsset(const std::string& content, const std::string& kind) {
    for (const auto& asset : NEW_ASSETS) {
        if (kind != asset.kind) continue;
        const engine::TypeInfo* type = engine::TypeRegistry::Find(asset.type);
        // The table holds type names as plain strings, so a type that was renamed or isn't
        // registered shows up here at run time, not when compiling.
        if (!type || !type->create) return Fail(USAGE, std::string("this build has no data asset type ") + asset.type);
        const std::filesystem::path file = std::filesystem::path(content) / "assets" / (std::string(asset.name) + ".json");
        // If the look itself fails, exists gives false and the code goes on to Create, whose own
        // error is then reported.
        std::error_code ec;
        // Never over an asset someone may have tuned already; the write itself refuses one that
        // appears after this look.
        if (std::filesystem::exists(file, ec))
            return Fail(WRITE_FAILED, "\"" + file.string() + "\" exists already; rename it or remove it first");
        std::string error;
        // InPlaceNotDurable returns WRITE_FAILED although the file is there, so a script can't
        // take that status to mean that nothing was written; the message tells the two apart.
        // Failed leaves the switch for the return below it, with the reason in error.
        switch (engine::AtomicFile::Create(_files, file, engine::AssetFileWriter::DefaultsOf(*type, asset.name), &error)) {
            case engine::AtomicFile::Outcome::Durable: _err << "riposte-content: wrote " << file.string() << "\n"; return OK;
            case engine::AtomicFile::Outcome::InPlaceNotDurable:
                return Fail(WRITE_FAILED, "wrote \"" + file.string() + "\", but it may not survive a power cut: " + error);
            case engine::AtomicFile::Outcome::Failed: break;
        }
        return Fail(WRITE_FAILED, "can't write \"" + file.string() + "\": " + error + " (nothing was written)");
    }
    return Fail(USAGE, "unknown kind of data asset \"" + kind + "\" (try riposte-content --help)");
}
