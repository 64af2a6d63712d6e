#include "content-tool/EnemyEdit.h"

#include <memory>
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

Outcome WouldNotRead(const engine::ContentError& e) {
    return {ContentTool::CONTENT_FAULTY, std::string("the edited file would not read: ") + e.what() + " (the file is left as it is)", "",
            ""};
}

// The scene one text of the file makes, and where in that text each object and component is.
struct Reading {
    engine::Scene scene{"Scene being edited"};
    engine::SceneFileReader::ComponentPaths componentPaths;
    engine::SceneObjectLocator::Locations locations;
};

// A faulty text throws ContentError.
std::unique_ptr<Reading> Read(const engine::ContentBuild::SceneEntry& entry, engine::Engine& engine) {
    auto reading = std::make_unique<Reading>();
    engine::ContentBuild::ReadScene(entry, reading->scene, engine, &reading->componentPaths);
    reading->locations = engine::SceneObjectLocator::Locate(engine::StrictJson::Parse(entry.text, entry.file.string()), reading->scene);
    return reading;
}

// Where a search for `path` stopped: the children of the deepest object found on the way.
std::string WhereMissing(const Reading& reading, const std::string& path) {
    std::string pointer = "/objects";
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const engine::SceneObject* found = reading.scene.Find(path.substr(0, slash));
        if (!found) break;
        const engine::ObjectLocation& location = reading.locations.at(found);
        pointer = location.instanceOf.empty() ? location.pointer + "/children" : location.pointer;
    }
    return pointer;
}

// The enemy's operation, run on one reading of the file.
struct Made {
    engine::SceneObject* enemy = nullptr;
    engine::Component* component = nullptr;
    engine::SceneObject* object = nullptr;             // the new object
    const engine::ObjectLocation* parentAt = nullptr;  // its parent's entry; null for a parent the file holds no entry of

    // A scene file writes out no object inside a template's copy.
    bool InCopy() const { return !parentAt || !parentAt->instanceOf.empty(); }
};

// Finds the enemy and its component and runs the operation; a refusal when either is missing.
std::optional<Outcome> MakeOn(Kind kind, Reading& reading, const std::string& file, const std::string& objectPath, Made& made) {
    made.enemy = reading.scene.Find(objectPath);
    if (!made.enemy) return Fail(ContentTool::BAD_INPUT, file, WhereMissing(reading, objectPath), "no object at " + Quote(objectPath));
    made.component = ComponentOf(kind, *made.enemy);
    if (!made.component) {
        const engine::ObjectLocation& enemyAt = reading.locations.at(made.enemy);
        const std::string pointer = enemyAt.instanceOf.empty() ? enemyAt.pointer + "/components" : enemyAt.pointer;
        return Fail(ContentTool::BAD_INPUT, file, pointer, Quote(objectPath) + " has no " + OperationOf(kind).componentType);
    }
    made.object = &Make(kind, *made.component);
    NameApart(*made.object);
    const engine::SceneObject* parent = made.object->ParentObject();
    const auto parentAt = parent ? reading.locations.find(parent) : reading.locations.end();
    made.parentAt = parentAt == reading.locations.end() ? nullptr : &parentAt->second;
    return std::nullopt;
}

// The object the route's points (all but the one just made) share as their parent, when the file
// writes it out; none for an empty route, or one spread over several parents.
const engine::SceneObject* RouteParent(const Made& made, const Reading& reading) {
    const auto& points = static_cast<Ingame::AI::AiPatrolController&>(*made.component).PatrolPoints();
    const engine::SceneObject* shared = nullptr;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!points[i]) continue;
        const engine::SceneObject* parent = points[i]->GetSceneObject().ParentObject();
        if (!parent || (shared && parent != shared)) return nullptr;
        shared = parent;
    }
    const auto at = shared ? reading.locations.find(shared) : reading.locations.end();
    return at != reading.locations.end() && at->second.instanceOf.empty() ? shared : nullptr;
}

// A root name no root object has yet: "Floor Guard Route", else "Floor Guard Route 2", ...
std::string FreeRootName(const engine::Scene& scene, const std::string& base) {
    std::string name = base;
    for (int n = 2; scene.Find(name); ++n) name = base + " " + std::to_string(n);
    return name;
}

// An instance's patrol points would go inside its copy, as the template's own parent (the enemy
// itself) has it: the route is given a parent that the file holds instead, in an override of the
// instance: the object its points lie under already, else a new root object of its own. The text
// with that parent set; `said` tells the author which.
std::string WithRouteParent(const std::string& text, const Reading& reading, const Made& made, std::string& said) {
    const Operation operation = OperationOf(Kind::PatrolPoint);
    const engine::SceneObject* routeParent = RouteParent(made, reading);
    const std::string parentPath =
        routeParent ? routeParent->GetTransform().Path() : FreeRootName(reading.scene, made.enemy->Name() + " Route");
    engine::SceneFileRewriter rewriter(text);
    if (!routeParent) {
        nlohmann::ordered_json route;
        route["name"] = parentPath;
        rewriter.AppendToList("", "objects", engine::SceneFileRewriter::Inline(route));
    }
    const std::string& instanceAt = reading.locations.at(made.enemy).pointer;
    const std::string& componentAt = reading.componentPaths.at(made.component);
    if (componentAt != instanceAt) {
        rewriter.SetMember(componentAt, operation.parentField, engine::SceneFileRewriter::Inline(nlohmann::ordered_json(parentPath)));
    } else {
        nlohmann::ordered_json entry;
        entry["type"] = operation.componentType;
        entry[operation.parentField] = parentPath;
        rewriter.AppendToList(instanceAt, "overrides", engine::SceneFileRewriter::Inline(entry));
    }
    said = std::string("; its ") + operation.parentField + " is now " + Quote(parentPath) +
           (routeParent ? ", where its route lies" : ", a new object of the file for its route");
    return rewriter.Text();
}

}  // namespace

const char* EnemyEdit::ListField(Kind kind) { return OperationOf(kind).listField; }
const char* EnemyEdit::ComponentType(Kind kind) { return OperationOf(kind).componentType; }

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
        return {ContentTool::CONTENT_FAULTY, sceneFile.string() + ": can't edit the file: " + e.what() + " (the file is left as it is)", "",
                ""};
    }
}

Outcome EnemyEdit::Edit(Kind kind, const std::optional<std::filesystem::path>& contentFolder, const std::filesystem::path& sceneFile,
                        const std::string& objectPath, engine::IFileSystem& files) {
    const std::string file = sceneFile.string();
    std::string text, error;
    if (!engine::TextFile::Read(sceneFile, text, error)) return Fail(ContentTool::BAD_INPUT, file, "", "the file can't be read: " + error);
    const std::optional<std::filesystem::path> folder = contentFolder ? contentFolder : ContentFolderAbove(sceneFile);
    if (!folder)
        return {ContentTool::BAD_INPUT, "can't find the content folder of \"" + file + "\" (no build.json above it); give --content DIR",
                "", ""};

    // The scene as the game reads it, shared templates and assets first: the operation runs on
    // the objects the file makes, and a faulty file is not edited.
    engine::Engine engine;
    try {
        engine::ContentBuild::OfNoScene(*folder).ReadShared(engine);
    } catch (const engine::ContentError& e) {
        return {ContentTool::CONTENT_FAULTY, std::string(e.what()) + " (the file is left as it is)", "", ""};
    }
    std::string edited;
    Outcome written = EditText(kind, engine, sceneFile, text, objectPath, edited);
    if (written.status != ContentTool::OK) return written;

    const engine::AtomicFile::Outcome saved = engine::AtomicFile::ReplaceIfUnchanged(files, sceneFile, text, edited, &error);
    if (saved == engine::AtomicFile::Outcome::Failed) {
        return {ContentTool::WRITE_FAILED, "can't write \"" + file + "\": " + error + " (the file is left as it was)", "", ""};
    }
    if (saved == engine::AtomicFile::Outcome::InPlaceNotDurable) {
        return {ContentTool::WRITE_FAILED, "wrote \"" + file + "\", but it may not survive a power cut: " + error, written.made, ""};
    }
    return written;
}

Outcome EnemyEdit::EditText(Kind kind, engine::Engine& engine, const std::filesystem::path& sceneFile, const std::string& text,
                            const std::string& objectPath, std::string& edited) {
    try {
        return EditReadText(kind, engine, sceneFile, text, objectPath, edited);
    } catch (const std::exception& e) {
        return {ContentTool::CONTENT_FAULTY, sceneFile.string() + ": can't edit the file: " + e.what() + " (the file is left as it is)", "",
                ""};
    }
}

Outcome EnemyEdit::EditReadText(Kind kind, engine::Engine& engine, const std::filesystem::path& sceneFile, const std::string& text,
                                const std::string& objectPath, std::string& edited) {
    const Operation operation = OperationOf(kind);
    const std::string file = sceneFile.string();
    const std::string sceneName = sceneFile.stem().string();
    std::unique_ptr<Reading> reading;
    try {
        reading = Read({sceneName, sceneFile, text}, engine);
    } catch (const engine::ContentError& e) {
        return {ContentTool::CONTENT_FAULTY, std::string(e.what()) + " (the file is left as it is)", "", ""};
    }
    Made made;
    if (auto refused = MakeOn(kind, *reading, file, objectPath, made)) return *refused;
    const bool inInstance = !reading->locations.at(made.enemy).instanceOf.empty();
    // The text the edit builds on: the file's, or that with the route's parent set.
    std::string source = text;
    std::string parentSaid;
    if (made.InCopy() && kind == Kind::PatrolPoint && inInstance) {
        // Read once more with the route's parent set in the file, and run the operation there.
        source = WithRouteParent(text, *reading, made, parentSaid);
        try {
            reading = Read({sceneName, sceneFile, source}, engine);
        } catch (const engine::ContentError& e) {
            return WouldNotRead(e);
        }
        made = Made{};
        if (auto refused = MakeOn(kind, *reading, file, objectPath, made)) return *refused;
    }
    const engine::SceneObject* parent = made.object->ParentObject();
    if (made.InCopy()) {
        return Fail(ContentTool::BAD_INPUT, file, reading->componentPaths.at(made.component),
                    "new " + std::string(operation.listField) + " of " + Quote(objectPath) + " go under its " + operation.parentField +
                        ", " + Quote(parent ? parent->GetTransform().Path() : std::string()) + ", inside an instance of the template " +
                        Quote(made.parentAt ? made.parentAt->instanceOf : std::string()) + ", where a scene file places no objects: set " +
                        operation.parentField + " to an object of this file in an override of the instance, or add the " + operation.what +
                        " in the template's own file");
    }
    const std::string madePath = made.object->GetTransform().Path();
    const std::string madePointer = made.parentAt->pointer + "/children/" + std::to_string(parent->ChildCount() - 1);
    // Where the list is written: the enemy's own component entry; for an instance, the override
    // that sets its fields (the last one: it wins).
    const std::string componentAt = reading->componentPaths.at(made.component);

    try {
        engine::SceneFileRewriter rewriter(source);
        rewriter.AppendToList(made.parentAt->pointer, "children",
                              engine::SceneFileRewriter::Inline(engine::ObjectEntryWriter::EntryOf(*made.object)));
        if (!inInstance) {
            rewriter.AppendToList(componentAt, operation.listField, engine::SceneFileRewriter::Inline(nlohmann::ordered_json(madePath)));
        } else {
            // An override set the parent outside the copy (a template refers only into itself),
            // so the component's path is that override's; the whole list goes there.
            rewriter.SetMember(componentAt, operation.listField, engine::SceneFileRewriter::Inline(ListedPaths(kind, *made.component)));
        }
        edited = rewriter.Text();

        // Read back before anything is written: the list's new last entry must be the new object.
        const std::unique_ptr<Reading> check = Read({sceneName, sceneFile, edited}, engine);
        engine::SceneObject* enemyAgain = check->scene.Find(objectPath);
        engine::Component* again = enemyAgain ? ComponentOf(kind, *enemyAgain) : nullptr;
        const engine::SceneObject* listed = again ? LastListed(kind, *again) : nullptr;
        if (!listed || check->locations.at(listed).pointer != madePointer) {
            return Fail(
                ContentTool::BAD_INPUT, file, componentAt,
                "the path " + Quote(madePath) + " of the new " + operation.what + " would name another object; the file is left as it is");
        }
    } catch (const engine::ContentError& e) {
        return WouldNotRead(e);
    }

    Outcome written{
        ContentTool::OK,
        "added the " + std::string(operation.what) + " " + Quote(madePath) + " to " + Quote(objectPath) + " in " + file + parentSaid,
        madePath, ""};
    // A detection area moves with its enemy as it should; a patrol point that does would keep
    // ahead of the enemy walking to it.
    if (kind == Kind::PatrolPoint && parent->GetTransform().IsChildOf(made.enemy->GetTransform())) {
        written.warning = "the point lies under the enemy and moves with it; set patrollingPointsParent to an object apart from the enemy";
    }
    return written;
}
