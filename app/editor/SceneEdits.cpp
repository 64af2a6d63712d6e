/*
 * Turns each change to a level into an edit of its text. A method given an object's path finds the
 * object in the scene, asks the scene for the JSON pointer of its entry or component, lets a
 * SceneFileRewriter change the text there and returns the result. The scene is only read, so its
 * paths and pointers describe the text as it was passed in: the two must match, and a further edit
 * needs a scene made from the new text. Within one edit the steps are ordered so that no pointer
 * is used after an earlier step has shifted it.
 */
#include "editor/SceneEdits.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "editor/EditedScene.h"
#include "engine/content/FieldJson.h"
#include "engine/content/SceneFileRewriter.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace {

using engine::SceneFileRewriter;
using Json = nlohmann::ordered_json;

// Turns a path that names nothing into an exception, so that callers can use the result without a
// null test. The object stays the scene's own.
engine::SceneObject& Find(EditedScene& scene, const std::string& path) {
    engine::SceneObject* found = scene.Scene().Find(path);
    if (!found) throw std::runtime_error("no object at \"" + path + "\"");
    return *found;
}

// An object the file writes an entry of: itself, or the root of an instance.
const std::string& EntryPointer(EditedScene& scene, const std::string& path) {
    engine::SceneObject& object = Find(scene, path);
    // Compared by address: an object with an entry of its own is its own entry object, while one
    // inside a template's copy gets the root of its instance. SetField does without this check,
    // because it can reach inside a copy through an override.
    if (&scene.EntryObject(object) != &object) {
        throw std::runtime_error("\"" + path + "\" lies inside an instance of \"" + scene.InstanceOf(scene.EntryObject(object)) +
                                 "\": edit the instance, or the template's own file");
    }
    return scene.PointerOf(object);
}

// "/objects/1/children/3" -> "/objects/1/children" and 3.
std::pair<std::string, std::size_t> ListAndIndex(const std::string& pointer) {
    // The pointer has to end in a list index, as an object's entry does: std::stoul throws on a
    // last part that doesn't start with a number.
    const std::size_t slash = pointer.rfind('/');
    return {pointer.substr(0, slash), std::stoul(pointer.substr(slash + 1))};
}

// The first of "base", "base 2", "base 3"... that no object under `parent` (the roots when null) has.
std::string FreeName(EditedScene& scene, const engine::SceneObject* parent, const std::string& base) {
    // Only siblings are compared. The same name under another parent is no clash, since the paths
    // differ.
    auto taken = [&](const std::string& name) {
        if (!parent) {
            for (const engine::SceneObject* root : scene.Scene().RootObjects()) {
                if (root->Name() == name) return true;
            }
            return false;
        }
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->ChildObject(i).Name() == name) return true;
        }
        return false;
    };
    // The base is tried as it is, then with numbers from 2 on. With "Wall" and "Wall 2" taken,
    // "Wall" gives "Wall 3". A number already in the base is not counted up: "Wall 2", when taken,
    // gives "Wall 2 2".
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + " " + std::to_string(n);
    return name;
}

// A root's path is its bare name, with no "/" before it.
std::string PathUnder(const engine::SceneObject* parent, const std::string& name) {
    return parent ? parent->GetTransform().Path() + "/" + name : name;
}

// Where an entry's children go: the object's "children", or the scene's "objects".
std::pair<std::string, std::string> ChildListOf(EditedScene& scene, const engine::SceneObject* parent) {
    // The pair is the pointer of the list's owner and the list's key, kept apart as AppendToList
    // takes them. The empty pointer stands for the whole document.
    if (!parent) return {"", "objects"};
    // Refused both for an object inside a copy, which has no entry of its own, and for the root of
    // an instance, whose entry names a template.
    if (&scene.EntryObject(const_cast<engine::SceneObject&>(*parent)) != parent || !scene.InstanceOf(*parent).empty()) {
        throw std::runtime_error("\"" + parent->GetTransform().Path() +
                                 "\" is an instance of a template, which a scene file adds no children to");
    }
    return {scene.PointerOf(*parent), "children"};
}

// The scene object a reference's value names, if it is one of the scene's.
const engine::SceneObject* SceneObjectOf(const engine::Object* object) {
    // A reference may hold a component or an object; a component stands for the object it sits on.
    // A null reference fails both casts and comes out as null.
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) return &component->GetSceneObject();
    return dynamic_cast<const engine::SceneObject*>(object);
}

// Every reference the file writes to `moved` or to what lies under it is written with the path it
// will have (`newPath` in place of its own), so that a rename or a move keeps the level whole. Only
// a text that names the old path is changed: a copy's references into itself are not the file's.
void RepointReferences(SceneFileRewriter& rewriter, EditedScene& scene, const engine::SceneObject& moved, const std::string& newPath) {
    // Read from the scene, which still has the object under its old name and parent whatever the
    // rewriter has done to the text. Callers run this before they move or remove an entry, while
    // the scene's pointers still fit the text.
    const std::string oldPath = moved.GetTransform().Path();
    auto renamed = [&](const engine::Object* value) -> std::optional<std::string> {
        const engine::SceneObject* named = SceneObjectOf(value);
        if (!named || (named != &moved && !named->GetTransform().IsChildOf(moved.GetTransform()))) return std::nullopt;
        // Only the leading part is exchanged. With "Room" becoming "Hall", a reference to
        // "Room/Left Wall" keeps the rest, "/Left Wall", and becomes "Hall/Left Wall"; for the
        // moved object itself the rest is empty.
        return newPath + named->GetTransform().Path().substr(oldPath.size());
    };
    auto rewrite = [&](const std::string& pointer, const engine::Object* value) {
        const std::optional<std::string> path = renamed(value);
        if (!path) return;
        std::string written;
        try {
            written = rewriter.ValueText(pointer);
        } catch (const std::runtime_error&) {
            return;  // not in the file: a template's own reference
        }
        // Compared as JSON text, quotes and escapes included, since that is what ValueText
        // returns. Replacing a value in place adds and removes no list element, so the pointers
        // still to be visited stay right.
        const std::string old = SceneObjectOf(value)->GetTransform().Path();
        if (written == Json(old).dump()) rewriter.ReplaceValue(pointer, Json(*path).dump());
    };
    for (const auto& object : scene.Scene().Objects()) {
        for (const auto& component : object->Components()) {
            const engine::TypeInfo* info = engine::TypeRegistry::Find(component->TypeName());
            // A component whose type isn't registered has no field list to go through, and
            // transforms are passed over.
            if (!info || dynamic_cast<const engine::Transform*>(component.get())) continue;
            const std::string& at = scene.PointerOf(*component);
            for (const engine::FieldInfo& field : info->fields) {
                // References are looked for in two shapes: a field that is one, and a list of
                // them, where each element has a pointer of its own ending in its index, such as
                // "/0" for the first.
                if (field.kind == engine::FieldKind::ObjectRef) {
                    rewrite(at + "/" + field.name, std::get<engine::Object*>(field.get(*component).value));
                } else if (field.kind == engine::FieldKind::List && field.elementKind == engine::FieldKind::ObjectRef) {
                    const auto list = std::get<engine::FieldList>(field.get(*component).value);
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        if (const auto* element = std::get_if<engine::Object*>(&list[i].value)) {
                            rewrite(at + "/" + field.name + "/" + std::to_string(i), *element);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

// The one form in which poses and positions are written here, on a single line, so that SetPose,
// Reparent and the two Place methods give the same text for the same vector.
std::string SceneEdits::VectorText(engine::Vec3 value) {
    return SceneFileRewriter::Inline(
        Json::array({engine::FieldJson::Number(value.x), engine::FieldJson::Number(value.y), engine::FieldJson::Number(value.z)}));
}

std::string SceneEdits::SetPose(const std::string& text, EditedScene& scene, const std::string& path, const char* member,
                                engine::Vec3 value) {
    SceneFileRewriter rewriter(text);
    // The member's name isn't checked here: the caller has to give one that the content format
    // knows. For a template's copy the path must be the instance's root, or EntryPointer throws.
    rewriter.SetMember(EntryPointer(scene, path), member, VectorText(value));
    return rewriter.Text();
}

std::string SceneEdits::Rename(const std::string& text, EditedScene& scene, const std::string& path, const std::string& name) {
    // "/" separates the names in a path, so a name holding one could not be told from a child's
    // path.
    if (name.empty() || name.find('/') != std::string::npos) throw std::runtime_error("a name is not empty and holds no \"/\"");
    const engine::SceneObject& object = Find(scene, path);
    const std::string& pointer = EntryPointer(scene, path);
    // FreeName hands the name back unchanged when no sibling has it. The object's present name is
    // let through first, because the object would otherwise be found as its own rival.
    if (name != object.Name() && FreeName(scene, object.ParentObject(), name) != name) {
        throw std::runtime_error("\"" + PathUnder(object.ParentObject(), name) + "\" is taken: a path would name two objects");
    }
    SceneFileRewriter rewriter(text);
    RepointReferences(rewriter, scene, object, PathUnder(object.ParentObject(), name));
    // The pointer goes by list positions, not by names, so it still holds after the references are
    // rewritten. Dumping through Json escapes quotes and the like in the name.
    rewriter.SetMember(pointer, "name", Json(name).dump());
    return rewriter.Text();
}

std::string SceneEdits::Duplicate(const std::string& text, EditedScene& scene, const std::string& path, std::string& made) {
    const engine::SceneObject& object = Find(scene, path);
    const std::string& pointer = EntryPointer(scene, path);
    // The object itself holds the base name, so the copy always gets a number.
    const std::string name = FreeName(scene, object.ParentObject(), object.Name());
    SceneFileRewriter rewriter(text);
    const auto [list, index] = ListAndIndex(pointer);
    const std::size_t slash = list.rfind('/');
    // The list's pointer is split again into owner and key: "/objects/1/children" gives
    // "/objects/1" and "children", and "/objects" gives the empty pointer and "objects". The
    // entry's text is copied as written, children included.
    rewriter.AppendToList(list.substr(0, slash), list.substr(slash + 1), rewriter.ValueText(pointer));
    // The copy is the list's last element now; it takes its own name.
    rewriter.SetMember(list + "/" + std::to_string(rewriter.ElementCount(list) - 1), "name", Json(name).dump());
    made = PathUnder(object.ParentObject(), name);
    return rewriter.Text();
}

std::string SceneEdits::Delete(const std::string& text, EditedScene& scene, const std::string& path) {
    // What goes is the whole entry, with the children written inside it. A part of a template's
    // copy is refused by EntryPointer, as it has no entry to remove.
    const auto [list, index] = ListAndIndex(EntryPointer(scene, path));
    SceneFileRewriter rewriter(text);
    rewriter.RemoveElement(list, index);
    return rewriter.Text();
}

std::string SceneEdits::Reparent(const std::string& text, EditedScene& scene, const std::string& path, const std::string& parentPath,
                                 std::string& made) {
    engine::SceneObject& object = Find(scene, path);
    const std::string& pointer = EntryPointer(scene, path);
    const engine::SceneObject* parent = parentPath.empty() ? nullptr : &Find(scene, parentPath);
    // Both are null when a root is moved to the root. The text is handed back untouched, so that
    // the entry doesn't go to the end of its own list; this also has to come before the name test,
    // which would find the object itself.
    if (parent == object.ParentObject()) {
        made = path;
        return text;
    }
    // An object can't go under itself or its own descendant: the entry would be appended inside
    // itself and then removed along with its copy.
    if (parent && (parent == &object || parent->GetTransform().IsChildOf(object.GetTransform()))) {
        throw std::runtime_error("\"" + parentPath + "\" lies under \"" + path + "\"");
    }
    if (FreeName(scene, parent, object.Name()) != object.Name()) {
        throw std::runtime_error("\"" + PathUnder(parent, object.Name()) + "\" is taken: rename one of them first");
    }
    const auto [listOwner, key] = ChildListOf(scene, parent);
    SceneFileRewriter rewriter(text);
    // Done before the entry's text is taken, so that references inside the entry to its own parts
    // are already right in the text that is moved.
    RepointReferences(rewriter, scene, object, PathUnder(parent, object.Name()));
    const std::string entry = rewriter.ValueText(pointer);
    // Appended first: the new parent is never inside the entry, and an element added at the end
    // of a list moves no pointer of the entry's own.
    rewriter.AppendToList(listOwner, key, entry);
    // It stays where it is in the level: its position is given anew, under its new parent.
    const std::string childList = (listOwner.empty() ? "" : listOwner) + "/" + key;
    // The world position is the fixed point. Under a parent that is only shifted to (10, 0, 0), an
    // object at (12, 0, 3) is written as (2, 0, 3). At the root, local and world are the same.
    const engine::Vec3 world = object.GetTransform().Position();
    const engine::Vec3 local = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    // An unchanged position is left as the file has it, or left out if the file has none.
    if (!(local == object.GetTransform().LocalPosition())) {
        rewriter.SetMember(childList + "/" + std::to_string(rewriter.ElementCount(childList) - 1), "position", VectorText(local));
    }
    const auto [list, index] = ListAndIndex(pointer);
    // Removed last, because this may shift other entries: taking out "/objects/0" first would turn
    // a new parent at "/objects/1" into "/objects/0", and the append would miss it.
    rewriter.RemoveElement(list, index);
    made = PathUnder(parent, object.Name());
    return rewriter.Text();
}

std::string SceneEdits::PlaceTemplate(const std::string& text, EditedScene& scene, const std::string& templateName, engine::Vec3 position,
                                      std::string& made) {
    bool known = false;
    // Checked here so that the text never gets an instance of a template the scene doesn't know.
    for (const std::string& name : scene.TemplateNames()) known = known || name == templateName;
    if (!known) throw std::runtime_error("no template named \"" + templateName + "\"");
    made = FreeName(scene, nullptr, templateName);
    std::string entry = "{ \"instance\": " + Json(templateName).dump();
    // The name is written only where it differs from the template's. A first "Guard" gets none;
    // with that name taken at the root, the next gets "Guard 2".
    if (made != templateName) entry += ", \"name\": " + Json(made).dump();
    entry += ", \"position\": " + VectorText(position) + " }";
    SceneFileRewriter rewriter(text);
    rewriter.AppendToList("", "objects", entry);
    return rewriter.Text();
}

std::string SceneEdits::PlaceWall(const std::string& text, EditedScene& scene, engine::Vec3 position, std::string& made) {
    made = FreeName(scene, nullptr, "Wall");
    // Written out by hand with its line breaks, as the entry is appended as text. Only the name
    // and the position vary.
    const std::string entry = "{ \"name\": " + Json(made).dump() + ", \"position\": " + VectorText(position) +
                              ", \"scale\": [1, 2, 4], \"components\": [\n"
                              "        { \"type\": \"Engine.Render.MeshRenderer\", \"mesh\": \"Box\", \"material\": \"Wall\" },\n"
                              "        { \"type\": \"Engine.Physics.BoxCollider\", \"size\": [1, 1, 1] } ] }";
    SceneFileRewriter rewriter(text);
    rewriter.AppendToList("", "objects", entry);
    return rewriter.Text();
}

std::string SceneEdits::SetField(const std::string& text, EditedScene& scene, const std::string& path, std::size_t componentIndex,
                                 const std::string& field, const std::string& value) {
    engine::SceneObject& object = Find(scene, path);
    if (componentIndex >= object.Components().size())
        throw std::runtime_error("\"" + path + "\" has no component " + std::to_string(componentIndex));
    // typeid of the dereferenced component gives its actual class, not Component, so the type
    // looked up is the one whose fields are being set.
    const engine::Component& component = *object.Components()[componentIndex];
    const std::string type = engine::TypeRegistry::NameOf(typeid(component));
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    // "enabled" is every component's own, beside its type's fields.
    if (field != "enabled" && (!info || !info->FindField(field))) throw std::runtime_error(type + " has no field \"" + field + "\"");
    const std::string& at = scene.PointerOf(component);
    SceneFileRewriter rewriter(text);
    engine::SceneObject& entryObject = scene.EntryObject(object);
    const bool inCopy = !scene.InstanceOf(entryObject).empty();
    // For a component in a copy, the scene gives the instance's own pointer when no override sets
    // it. Otherwise the pointer leads to the existing override, and the member is simply set
    // there.
    if (inCopy && at == scene.PointerOf(entryObject)) {
        // No override sets this component yet: one is added, naming the object below the
        // instance's root when it is not the root itself.
        Json override;
        if (&entryObject != &object) {
            const std::string root = entryObject.GetTransform().Path();
            // The path is taken relative to the instance's root, and the 1 drops the "/": for root
            // "Guard 2" and object "Guard 2/Head/Lamp" this gives "Head/Lamp".
            override["object"] = object.GetTransform().Path().substr(root.size() + 1);
        }
        override["type"] = type;
        std::string entry = SceneFileRewriter::Inline(override);
        // The value is spliced in as text, just before the closing space and brace that Inline
        // puts at the end: { "type": "T" } becomes { "type": "T", "speed": 3 }. It isn't parsed
        // here, so the caller must give valid JSON, a string with its quotes.
        entry.insert(entry.size() - 2, ", " + Json(field).dump() + ": " + value);
        rewriter.AppendToList(at, "overrides", entry);
    } else {
        rewriter.SetMember(at, field, value);
    }
    return rewriter.Text();
}

std::string SceneEdits::RemoveListed(const std::string& text, EditedScene& scene, const std::string& path, const char* componentType,
                                     const char* field, const std::string& listedPath) {
    engine::SceneObject& object = Find(scene, path);
    const engine::Component* component = nullptr;
    // With several components of the type, the last one is taken.
    for (const auto& candidate : object.Components()) {
        if (candidate->TypeName() == componentType) component = candidate.get();
    }
    if (!component) throw std::runtime_error("\"" + path + "\" has no " + componentType);
    const std::string listPointer = scene.PointerOf(*component) + "/" + field;
    SceneFileRewriter rewriter(text);
    // Parsed only to find the element's index; the change itself is made on the text. A list that
    // the file doesn't write makes ValueText throw.
    const Json list = Json::parse(rewriter.ValueText(listPointer));
    std::size_t index = 0;
    while (index < list.size() && !(list[index].is_string() && list[index].get<std::string>() == listedPath)) ++index;
    // Elements are matched by the exact path as written, and those that aren't strings are passed
    // over. Reaching the end means no match.
    if (index == list.size()) throw std::runtime_error("\"" + listedPath + "\" is not in the " + field + " of \"" + path + "\"");
    // The list's element goes first: that moves no pointer but those of the list's own elements.
    const std::string& entry = EntryPointer(scene, listedPath);
    rewriter.RemoveElement(listPointer, index);
    const auto [entryList, entryIndex] = ListAndIndex(entry);
    rewriter.RemoveElement(entryList, entryIndex);
    return rewriter.Text();
}
