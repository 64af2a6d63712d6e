/*
 * Edits JSON text by byte range: an editing method maps the current text, looks up the value its
 * JSON Pointer names and splices new text over one range. Setting a member and adding to a list
 * both end in the same append when there is nothing to replace. A map's offsets hold only until
 * the next splice, so a method splices last and leaves its map unused afterwards. Pointers count
 * elements as the text now stands: once an element is removed, those after it answer to an index
 * one lower.
 */
#include "engine/content/SceneFileRewriter.h"

#include <stdexcept>

#include "engine/content/ContentText.h"
#include "engine/content/JsonTextMap.h"

namespace engine {

namespace {

// The result belongs to `map`, so callers keep the map in a named local for as long as they use
// it.
const JsonTextMap::Value& Expect(const JsonTextMap& map, const std::string& pointer, char kind) {
    const JsonTextMap::Value* value = map.Find(pointer);
    if (!value || value->kind != kind) {
        throw std::runtime_error("no " + std::string(kind == '{' ? "object" : "list") + " at \"" + pointer + "\"");
    }
    return *value;
}

}  // namespace

// The map is built only so that a fault in the text throws here, before any edit. It reads `_text`
// because `text` has been moved from.
SceneFileRewriter::SceneFileRewriter(std::string text) : _text(std::move(text)) { JsonTextMap check(_text); }

void SceneFileRewriter::Splice(std::size_t begin, std::size_t end, const std::string& with) { _text.replace(begin, end - begin, with); }

void SceneFileRewriter::AppendAfterLast(const std::string& pointer, const std::string& item) {
    // Mapped anew for every edit: an edit moves what follows it.
    const JsonTextMap map(_text);
    const JsonTextMap::Value* container = map.Find(pointer);
    if (!container || container->kind == 0) throw std::runtime_error("no list or object at \"" + pointer + "\"");
    if (container->count == 0) {
        // `end` lies one past the closing bracket, so this replaces all between the brackets,
        // white space too: "[ ]" given 1 becomes "[1]", and "{}" becomes { "a": 1 }.
        Splice(container->begin + 1, container->end - 1, container->kind == '[' ? item : " " + item + " ");
        return;
    }
    // A lone element hard against its bracket ("[\"A\"]") shows no spacing to follow: the
    // content files' own ", " then.
    const std::string lead = container->count == 1 && container->lastLead.empty() ? " " : container->lastLead;
    // Inserts right behind the last element, so the white space before the closing bracket stays
    // after the new item: [1, 2] given 3 has the lead " " and becomes [1, 2, 3].
    Splice(container->lastEnd, container->lastEnd, "," + lead + item);
}

void SceneFileRewriter::AppendToList(const std::string& objectPointer, const std::string& key, const std::string& item) {
    const JsonTextMap map(_text);
    Expect(map, objectPointer, '{');
    const std::string listPointer = objectPointer + content_text::PointerStep(key);
    const JsonTextMap::Value* list = map.Find(listPointer);
    // Kind 0 covers other plain values as well, so the text itself is compared. A number or string
    // under the key goes on to Expect and throws rather than being overwritten.
    if (!list || (list->kind == 0 && _text.compare(list->begin, list->end - list->begin, "null") == 0)) {
        SetMember(objectPointer, key, "[" + item + "]");
        return;
    }
    Expect(map, listPointer, '[');
    AppendAfterLast(listPointer, item);
}

void SceneFileRewriter::SetMember(const std::string& objectPointer, const std::string& key, const std::string& value) {
    const JsonTextMap map(_text);
    Expect(map, objectPointer, '{');
    if (const JsonTextMap::Value* old = map.Find(objectPointer + content_text::PointerStep(key))) {
        // Only the value's range changes, so the key keeps its place among the members.
        Splice(old->begin, old->end, value);
        return;
    }
    AppendAfterLast(objectPointer, nlohmann::json(key).dump() + ": " + value);
}

void SceneFileRewriter::RemoveElement(const std::string& listPointer, std::size_t index) {
    const JsonTextMap map(_text);
    const JsonTextMap::Value& list = Expect(map, listPointer, '[');
    // Past this check the lookups below find their elements, so their results are used without a
    // null test.
    if (index >= list.count) throw std::runtime_error("no element " + std::to_string(index) + " in the list at \"" + listPointer + "\"");
    const std::string step = "/";
    const JsonTextMap::Value& element = *map.Find(listPointer + step + std::to_string(index));
    if (list.count == 1) {
        Splice(list.begin + 1, list.end - 1, "");
    } else if (index == 0) {
        // Up to the next element: the list's opening spacing stays as it was.
        Splice(element.begin, map.Find(listPointer + step + "1")->begin, "");
    } else {
        // Cuts from the end of the previous element, which takes the comma before this one: [1, 2,
        // 3] without index 2 becomes [1, 2], with no comma left at the end.
        Splice(map.Find(listPointer + step + std::to_string(index - 1))->end, element.end, "");
    }
}

void SceneFileRewriter::ReplaceValue(const std::string& pointer, const std::string& value) {
    const JsonTextMap map(_text);
    const JsonTextMap::Value* old = map.Find(pointer);
    if (!old) throw std::runtime_error("no value at \"" + pointer + "\"");
    Splice(old->begin, old->end, value);
}

std::size_t SceneFileRewriter::ElementCount(const std::string& listPointer) const {
    const JsonTextMap map(_text);
    return Expect(map, listPointer, '[').count;
}

std::string SceneFileRewriter::ValueText(const std::string& pointer) const {
    const JsonTextMap map(_text);
    const JsonTextMap::Value* value = map.Find(pointer);
    if (!value) throw std::runtime_error("no value at \"" + pointer + "\"");
    return _text.substr(value->begin, value->end - value->begin);
}

// Recurses through members and elements; ordered_json keeps the keys in the order they were added.
std::string SceneFileRewriter::Inline(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            text += (first ? "" : ", ") + nlohmann::json(key).dump() + ": " + Inline(member);
            first = false;
        }
        return text + " }";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "" : ", ") + Inline(value[i]);
        return text + "]";
    }
    return value.dump();
}

}  // namespace engine
