/*
 * Draws the selected object from the editor's scene and turns finished edits into calls on
 * LevelEditor. Draw shows name, findings and pose, then walks the components and hands their
 * registered fields to FieldControl, which passes references on to ReferenceMenu. Dragged values
 * live on the scene between frames: a control reads the current value, writes the changed one back
 * as a preview, and reports true on the frame the edit ends. Field values leave as JSON text and
 * pose values as vectors. After a finished pose or field edit Draw returns at once, since the
 * objects it holds may have been replaced.
 */
#include "editor/window/InspectorPanel.h"

#include <string>

#include <imgui.h>
#include <imgui_stdlib.h>
#include <nlohmann/json.hpp>

#include "editor/LevelEditor.h"
#include "editor/SceneEdits.h"
#include "engine/content/FieldJson.h"
#include "engine/content/SceneFileRewriter.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Json = nlohmann::ordered_json;

// The path of the scene object a reference names, or its name when it is no scene object's.
std::string NameOf(const engine::Object* object) {
    // The component test comes first so that a reference to a component reads as its owner's path,
    // the same text ReferenceMenu offers for it. Templates and assets are named in their own
    // branches of that menu, by root name or asset name.
    if (!object) return "(none)";
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) return component->GetTransform().Path();
    if (const auto* sceneObject = dynamic_cast<const engine::SceneObject*>(object)) return sceneObject->GetTransform().Path();
    return object->Name();
}

// The menu of what a reference may name; true with `chosen` (JSON text) when one was picked.
bool ReferenceMenu(LevelEditor& editor, const engine::FieldInfo& field, const engine::Object* current, std::string& chosen) {
    bool picked = false;
    const std::string now = NameOf(current);
    // EndCombo may be called only when BeginCombo returned true, so a closed menu leaves here,
    // with `chosen` untouched.
    if (!ImGui::BeginCombo(field.name.c_str(), now.c_str())) return false;
    if (ImGui::Selectable("(none)", current == nullptr)) {
        chosen = "null";
        picked = true;
    }
    // Adds one candidate to the menu. A null candidate is dropped, which lets pickFrom answer null
    // for an object that has nothing suitable; a field without `accepts` takes whatever is left.
    // The name is dumped as JSON, so the path A/B is passed on with its quotes, while "(none)"
    // gives the bare word null.
    auto offer = [&](const engine::Object* candidate, const std::string& name) {
        if (!candidate || (field.accepts && !field.accepts(candidate))) return;
        if (ImGui::Selectable(name.c_str(), candidate == current)) {
            chosen = Json(name).dump();
            picked = true;
        }
    };
    engine::Engine& engine = editor.Scene().GetEngine();
    if (field.kind == engine::FieldKind::ObjectRef) {
        for (const auto& object : editor.Scene().Scene().Objects()) {
            // Scene objects are offered only through pickFrom; without it the menu holds just
            // "(none)". A template, below, falls back to its root object.
            if (field.pickFrom) offer(field.pickFrom(*object), object->GetTransform().Path());
        }
    } else if (field.kind == engine::FieldKind::TemplateRef) {
        for (engine::SceneObject* root : engine.Templates().RootObjects())
            offer(field.pickFrom ? field.pickFrom(*root) : root, root->Name());
    } else {
        for (const auto& [name, asset] : engine.Assets().All()) offer(asset.get(), name);
    }
    ImGui::EndCombo();
    return picked;
}

// One field's control; true with `value` (JSON text) when an edit of it is finished. While a value
// is dragged it is set on the scene's component alone, so that the level shows it: the scene is
// the editor's reading of the text, and the text changes once, when the drag ends.
bool FieldControl(LevelEditor& editor, const engine::FieldInfo& field, engine::Component& component, std::string& value) {
    // Read afresh each frame, so a drag continues from the preview set the frame before. On the
    // release frame the control changes nothing and `value` is made from that last preview: a
    // float dragged from 1 to 1.5 is read back as 1.5 and written once.
    const engine::FieldValue current = field.get(component);
    const char* label = field.name.c_str();
    // With neither limit declared both are 0, and ImGui takes equal limits as no bound at all.
    const float min = field.min ? static_cast<float>(*field.min) : 0.0f;
    const float max = field.max ? static_cast<float>(*field.max) : 0.0f;
    switch (field.kind) {
        case engine::FieldKind::Bool: {
            bool on = std::get<bool>(current.value);
            if (!ImGui::Checkbox(label, &on)) return false;
            value = on ? "true" : "false";
            return true;
        }
        case engine::FieldKind::Int: {
            int number = std::get<int>(current.value);
            if (ImGui::DragInt(label, &number, 1.0f, static_cast<int>(min), static_cast<int>(max))) field.set(component, number);
            // `value` is filled on frames without a finished edit too; the caller must go by the
            // returned flag and not by whether the text is empty.
            value = std::to_string(number);
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::Float: {
            float number = std::get<float>(current.value);
            if (ImGui::DragFloat(label, &number, 0.05f, min, max, "%.3f")) field.set(component, number);
            value = engine::FieldJson::Number(number).dump();
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::String: {
            std::string text = std::get<std::string>(current.value);
            // Typed text isn't previewed on the component. ImGui keeps its own buffer while the
            // field is active, so starting from the stored text each frame doesn't undo the
            // typing.
            ImGui::InputText(label, &text);
            value = Json(text).dump();
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::Vec2: {
            engine::Vec2 v = std::get<engine::Vec2>(current.value);
            // ImGui is given the address of x and reads two floats from there, so x and y must lie
            // next to each other. The same holds for the three of Vec3 and for r, g, b, a below.
            if (ImGui::DragFloat2(label, &v.x, 0.05f, min, max, "%.3f")) field.set(component, v);
            value = engine::SceneFileRewriter::Inline(Json::array({engine::FieldJson::Number(v.x), engine::FieldJson::Number(v.y)}));
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::Vec3: {
            engine::Vec3 v = std::get<engine::Vec3>(current.value);
            if (ImGui::DragFloat3(label, &v.x, 0.05f, min, max, "%.3f")) field.set(component, v);
            value = SceneEdits::VectorText(v);
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::Color: {
            engine::ColorRGBA c = std::get<engine::ColorRGBA>(current.value);
            if (ImGui::ColorEdit4(label, &c.r)) field.set(component, c);
            value = engine::SceneFileRewriter::Inline(Json::array({engine::FieldJson::Number(c.r), engine::FieldJson::Number(c.g),
                                                                   engine::FieldJson::Number(c.b), engine::FieldJson::Number(c.a)}));
            return ImGui::IsItemDeactivatedAfterEdit();
        }
        case engine::FieldKind::Enum: {
            const int index = std::get<int>(current.value);
            // An index outside the names is shown as its number: 7 with three names reads "7".
            // Picking a name then replaces it.
            const std::string now =
                index >= 0 && index < static_cast<int>(field.enumNames.size()) ? field.enumNames[index] : std::to_string(index);
            bool picked = false;
            if (ImGui::BeginCombo(label, now.c_str())) {
                for (const std::string& name : field.enumNames) {
                    if (ImGui::Selectable(name.c_str(), name == now)) {
                        value = Json(name).dump();
                        picked = true;
                    }
                }
                ImGui::EndCombo();
            }
            // A pick is a whole edit in itself, so there is no preview and no wait for the control
            // to be let go.
            return picked;
        }
        case engine::FieldKind::ObjectRef:
        case engine::FieldKind::TemplateRef:
        case engine::FieldKind::AssetRef: return ReferenceMenu(editor, field, std::get<engine::Object*>(current.value), value);
        case engine::FieldKind::List:
        case engine::FieldKind::Record:
            // Lists and records are edited in the file (patrol routes have their own buttons).
            ImGui::TextDisabled("%s: %s", label, field.kind == engine::FieldKind::List ? "a list" : "a record");
            return false;
    }
    return false;
}

// A pose vector; true with the new value when its edit is finished (shown by `preview` meanwhile).
template <class Preview>
bool PoseControl(const char* label, engine::Vec3 now, engine::Vec3& edited, Preview&& preview) {
    // Starts from the pose on the scene, where `preview` put the last dragged value, so on the
    // release frame `edited` still holds it although the control reports no change.
    edited = now;
    // The speed is per pixel: a drag of 20 pixels changes the number by 1. The two zeros mean no
    // limits.
    if (ImGui::DragFloat3(label, &edited.x, 0.05f, 0.0f, 0.0f, "%.2f")) preview(edited);
    return ImGui::IsItemDeactivatedAfterEdit();
}

}  // namespace

void InspectorPanel::Draw(LevelEditor& editor) {
    engine::SceneObject* object = editor.SelectedObject();
    if (!object) {
        ImGui::PushTextWrapPos(0.0f);  // within a phone's width too
        ImGui::TextDisabled("Nothing selected: click a thing in the level, or a name in the hierarchy.");
        ImGui::PopTextWrapPos();
        return;
    }
    const std::string path = editor.Selected();
    std::string name = object->Name();
    if (ImGui::InputText("name", &name, ImGuiInputTextFlags_EnterReturnsTrue) && name != object->Name()) editor.Rename(path, name);
    const std::string instanceOf = editor.Scene().InstanceOf(*object);
    if (!instanceOf.empty()) {
        // TextDisabled doesn't wrap by itself, hence the wrap position pushed round it and popped
        // after.
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextDisabled("an instance of %s: its fields are written as overrides", instanceOf.c_str());
        ImGui::PopTextWrapPos();
    }
    for (const auto* finding : editor.Scene().FindingsOf(*object)) {
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 90, 255));
        // The finding goes in as an argument, so a percent sign in its text isn't read as a
        // format.
        ImGui::TextWrapped("%s", finding->Text().c_str());
        ImGui::PopStyleColor();
    }
    engine::Transform& transform = object->GetTransform();
    engine::Vec3 edited;
    // The preview follows the mouse freely and only the finished position goes through Snapped, so
    // the object can jump to its snapped place on release. Rotation and scale are passed on as
    // they were edited.
    if (PoseControl("position", transform.LocalPosition(), edited, [&](engine::Vec3 v) { transform.SetLocalPosition(v); })) {
        editor.Move(path, editor.Snapped(edited));
        return;
    }
    if (PoseControl("rotation", transform.LocalEulerAngles(), edited, [&](engine::Vec3 v) { transform.SetLocalEulerAngles(v); })) {
        editor.Rotate(path, edited);
        return;
    }
    if (PoseControl("scale", transform.LocalScale(), edited, [&](engine::Vec3 v) { transform.SetLocalScale(v); })) {
        editor.Resize(path, edited);
        return;
    }

    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        engine::Component& component = *object->Components()[i];
        // The pose controls above already cover the transform.
        if (dynamic_cast<const engine::Transform*>(&component)) continue;
        const std::string type = engine::TypeRegistry::NameOf(typeid(component));
        // The index keeps ImGui's ids apart when two components share a type or a field name;
        // otherwise their controls would act as one.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // A type the registry doesn't know gets its header but no fields.
            if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) {
                const std::string& at = editor.Scene().PointerOf(component);
                for (const engine::FieldInfo& field : info->fields) {
                    // A field the checker finds at fault is shown in red.
                    bool faulty = false;
                    for (const auto* finding : editor.Scene().FindingsOf(*object)) {
                        // rfind from position 0 is a test for a prefix, so a finding deeper in the
                        // field, such as one on the third entry of a list at /2 below it, marks
                        // the whole field.
                        faulty = faulty || finding->jsonPath.rfind(at + "/" + field.name, 0) == 0;
                    }
                    if (faulty) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 90, 255));
                    std::string value;
                    const bool edited = FieldControl(editor, field, component, value);
                    // Popped before the edit is handled, because the return below would otherwise
                    // leave the colour on ImGui's stack.
                    if (faulty) ImGui::PopStyleColor();
                    if (edited) {
                        editor.SetField(path, i, field.name, value);
                        // The scene was read again: this frame's objects are gone.
                        ImGui::PopID();
                        return;
                    }
                }
            }
        }
        ImGui::PopID();
    }
}
