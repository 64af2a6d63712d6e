#include "content-tool/EnemyEdit.h"

#include <stdexcept>

#include "Ingame/AI/AiDetectionArea.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiSight.h"
#include "content-tool/ContentTool.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentText.h"
#include "engine/content/ObjectEntryWriter.h"
#include "engine/content/SceneFileRewriter.h"
#include "engine/content/SceneObjectLocator.h"
#include "engine/content/StrictJson.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/TextFile.h"

namespace {

using engine::content_text::Quote;
using Kind = EnemyEdit::Kind;
using Outcome = EnemyEdit::Outcome;

// What each command works on: the component, its list, and the operation that makes the object.
struct Operation {
    const char* componentType;
    const char* listField;
    const char* parentField;  // where the operation puts a new object
    const char* what;         // "patrol point"
};

Operation OperationOf(Kind kind) {
    if (kind == Kind::PatrolPoint) return {"Ingame.AI.AiPatrolController", "patrolPoints", "patrollingPointsParent", "patrol point"};
    return {"Ingame.AI.AiSight", "detectionAreas", "detectionAreasParent", "detection area"};
}

engine::Component* ComponentOf(Kind kind, engine::SceneObject& object) {
    if (kind == Kind::PatrolPoint) return object.GetComponent<Ingame::AI::AiPatrolController>();
    return object.GetComponent<Ingame::AI::AiSight>();
}

// Runs the enemy's own operation; the object it made.
engine::SceneObject& Make(Kind kind, engine::Component& component) {
    if (kind == Kind::PatrolPoint) return static_cast<Ingame::AI::AiPatrolController&>(component).AddNewPatrollingPoint().GetSceneObject();
    return static_cast<Ingame::AI::AiSight&>(component).AddNewDetectionArea().GetSceneObject();
}

// The object the list's last entry names, read back from the edited scene.
const engine::SceneObject* LastListed(Kind kind, engine::Component& component) {
    if (kind == Kind::PatrolPoint) {
        const auto& points = static_cast<Ingame::AI::AiPatrolController&>(component).PatrolPoints();
        return points.empty() || !points.back() ? nullptr : &points.back()->GetSceneObject();
    }
    const auto& areas = static_cast<Ingame::AI::AiSight&>(component).DetectionAreas();
    return areas.empty() || !areas.back() ? nullptr : &areas.back()->GetSceneObject();
}

// The whole list as paths in the scene, as an override writes it: an entry that is missing stays null.
nlohmann::ordered_json ListedPaths(Kind kind, engine::Component& component) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto add = [&](const engine::Component* listed) {
        list.push_back(listed ? nlohmann::ordered_json(listed->GetTransform().Path()) : nlohmann::ordered_json());
    };
    if (kind == Kind::PatrolPoint) {
        for (const auto& point : static_cast<Ingame::AI::AiPatrolController&>(component).PatrolPoints()) add(point.Get());
    } else {
        for (const auto& area : static_cast<Ingame::AI::AiSight&>(component).DetectionAreas()) add(area.Get());
    }
    return list;
}

// Paths name objects by name: a second "PatrolPoint" under one parent would be named by the path of
// the first, so the new one takes the first free "PatrolPoint 2", "PatrolPoint 3", ...
void NameApart(engine::SceneObject& made) {
    const engine::SceneObject* parent = made.ParentObject();
    if (!parent) return;
    auto taken = [&](const std::string& name) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            const engine::SceneObject& sibling = parent->ChildObject(i);
            if (&sibling != &made && sibling.Name() == name) return true;
        }
        return false;
    };
    const std::string base = made.Name();
    for (int n = 2; taken(made.Name()); ++n) made.SetName(base + " " + std::to_string(n));
}

Outcome Fail(int status, const std::string& file, const std::string& pointer, const std::string& reason) {
    return {status, file + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason, "", ""};
}

// Where a search for `path` stopped: the children of the deepest object found on the way.
std::string WhereMissing(const engine::Scene& scene, const engine::SceneObjectLocator::Locations& locations, const std::string& path) {
    std::string pointer = "/objects";
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const engine::SceneObject* found = scene.Find(path.substr(0, slash));
        if (!found) break;
        const engine::ObjectLocation& location = locations.at(found);
        pointer = location.instanceOf.empty() ? location.pointer + "/children" : location.pointer;
    }
    return pointer;
}

}  // namespace

std::optional<std::filesystem::path> EnemyEdit::ContentFolderAbove(const std::filesystem::path& sceneFile) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(sceneFile, ec).parent_path();
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_regular_file(folder / engine::ContentBuild::BUILD_FILE, ec)) return folder;
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

Outcome EnemyEdit::Run(Kind kind, const std::optional<std::filesystem::path>& contentFolder, const std::filesystem::path& sceneFile,
                       const std::string& objectPath, engine::IFileSystem& files) {
    try {
        return Edit(kind, contentFolder, sceneFile, objectPath, files);
    } catch (const std::exception& e) {
        // A scene that reads but does not match its own file, or an edit that finds no place.
        return {ContentTool::CONTENT_FAULTY, sceneFile.string() + ": can't edit the file: " + e.what() + " (the file is left as it is)", "", ""};
    }
}

Outcome EnemyEdit::Edit(Kind kind, const std::optional<std::filesystem::path>& contentFolder, const std::filesystem::path& sceneFile,
                       const std::string& objectPath, engine::IFileSystem& files) {
    const Operation operation = OperationOf(kind);
    const std::string file = sceneFile.string();
    std::string text, error;
    if (!engine::TextFile::Read(sceneFile, text, error)) return Fail(ContentTool::BAD_INPUT, file, "", "the file can't be read: " + error);
    const std::optional<std::filesystem::path> folder = contentFolder ? contentFolder : ContentFolderAbove(sceneFile);
    if (!folder) return {ContentTool::BAD_INPUT, "can't find the content folder of \"" + file + "\" (no build.json above it); give --content DIR", "", ""};

    // The scene as the game reads it, shared templates and assets first: the operation runs on
    // the objects the file makes, and a faulty file is not edited.
    engine::Engine engine;
    engine::Scene scene("Scene being edited");
    engine::SceneFileReader::ComponentPaths componentPaths;
    const engine::ContentBuild::SceneEntry entry{sceneFile.stem().string(), sceneFile, text};
    try {
        engine::ContentBuild::OfNoScene(*folder).ReadShared(engine);
        engine::ContentBuild::ReadScene(entry, scene, engine, &componentPaths);
    } catch (const engine::ContentError& e) {
        return {ContentTool::CONTENT_FAULTY, std::string(e.what()) + " (the file is left as it is)", "", ""};
    }
    const engine::SceneObjectLocator::Locations locations = engine::SceneObjectLocator::Locate(engine::StrictJson::Parse(text, file), scene);

    engine::SceneObject* enemy = scene.Find(objectPath);
    if (!enemy) return Fail(ContentTool::BAD_INPUT, file, WhereMissing(scene, locations, objectPath), "no object at " + Quote(objectPath));
    const engine::ObjectLocation& enemyAt = locations.at(enemy);
    engine::Component* component = ComponentOf(kind, *enemy);
    if (!component) {
        const std::string pointer = enemyAt.instanceOf.empty() ? enemyAt.pointer + "/components" : enemyAt.pointer;
        return Fail(ContentTool::BAD_INPUT, file, pointer, Quote(objectPath) + " has no " + operation.componentType);
    }
    engine::SceneObject& made = Make(kind, *component);
    NameApart(made);
    const engine::SceneObject* parent = made.ParentObject();
    const auto parentAt = parent ? locations.find(parent) : locations.end();
    if (parentAt == locations.end() || !parentAt->second.instanceOf.empty()) {
        // A scene file writes out no object inside a template's copy.
        return Fail(ContentTool::BAD_INPUT, file, componentPaths.at(component),
                    "new " + std::string(operation.listField) + " of " + Quote(objectPath) + " go under its " + operation.parentField + ", " +
                        Quote(parent ? parent->GetTransform().Path() : std::string()) + ", inside an instance of the template " +
                        Quote(parentAt == locations.end() ? std::string() : parentAt->second.instanceOf) +
                        ", where a scene file places no objects: set " + operation.parentField +
                        " to an object of this file in an override of the instance, or add the " + operation.what + " in the template's own file");
    }
    const std::string madePath = made.GetTransform().Path();
    const std::string madePointer = parentAt->second.pointer + "/children/" + std::to_string(parent->ChildCount() - 1);
    // Where the list is written: the enemy's own component entry; for an instance, the override
    // that sets its fields (the last one: it wins).
    const std::string componentAt = componentPaths.at(component);
    const bool inInstance = !enemyAt.instanceOf.empty();

    std::string edited;
    try {
        engine::SceneFileRewriter rewriter(text);
        rewriter.AppendToList(parentAt->second.pointer, "children", engine::SceneFileRewriter::Inline(engine::ObjectEntryWriter::EntryOf(made)));
        if (!inInstance) {
            rewriter.AppendToList(componentAt, operation.listField, engine::SceneFileRewriter::Inline(nlohmann::ordered_json(madePath)));
        } else {
            // An override set the parent outside the copy (a template refers only into itself),
            // so the component's path is that override's; the whole list goes there.
            rewriter.SetMember(componentAt, operation.listField, engine::SceneFileRewriter::Inline(ListedPaths(kind, *component)));
        }
        edited = rewriter.Text();

        // Read back before anything is written: the list's new last entry must be the new object.
        engine::Scene check("Scene as edited");
        engine::SceneFileReader::ComponentPaths checkPaths;
        engine::ContentBuild::ReadScene({entry.name, sceneFile, edited}, check, engine, &checkPaths);
        const auto checkAt = engine::SceneObjectLocator::Locate(engine::StrictJson::Parse(edited, file), check);
        engine::SceneObject* enemyAgain = check.Find(objectPath);
        engine::Component* again = enemyAgain ? ComponentOf(kind, *enemyAgain) : nullptr;
        const engine::SceneObject* listed = again ? LastListed(kind, *again) : nullptr;
        if (!listed || checkAt.at(listed).pointer != madePointer) {
            return Fail(ContentTool::BAD_INPUT, file, componentAt,
                        "the path " + Quote(madePath) + " of the new " + operation.what + " would name another object; the file is left as it is");
        }
    } catch (const engine::ContentError& e) {
        return {ContentTool::CONTENT_FAULTY, std::string("the edited file would not read: ") + e.what() + " (the file is left as it is)", "", ""};
    }

    const engine::AtomicFile::Outcome saved = engine::AtomicFile::ReplaceIfUnchanged(files, sceneFile, text, edited, &error);
    if (saved == engine::AtomicFile::Outcome::Failed) {
        return {ContentTool::WRITE_FAILED, "can't write \"" + file + "\": " + error + " (the file is left as it was)", "", ""};
    }
    if (saved == engine::AtomicFile::Outcome::InPlaceNotDurable) {
        return {ContentTool::WRITE_FAILED, "wrote \"" + file + "\", but it may not survive a power cut: " + error, madePath, ""};
    }
    Outcome written{ContentTool::OK, "added the " + std::string(operation.what) + " " + Quote(madePath) + " to " + Quote(objectPath) + " in " + file,
                    madePath, ""};
    // A detection area moves with its enemy as it should; a patrol point that does would keep
    // ahead of the enemy walking to it.
    if (kind == Kind::PatrolPoint && parent->GetTransform().IsChildOf(enemy->GetTransform())) {
        written.warning = "the point lies under the enemy and moves with it; set patrollingPointsParent to an object apart from the enemy";
    }
    return written;
}
