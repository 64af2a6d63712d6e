#pragma once
// Edits the text of a content file in place: each edit changes only the bytes it must (a list
// gains an element, an object a member), so that the rest of the file, its layout and the order
// of its keys included, reads as before and a diff shows the change alone. The caller writes the
// text with AtomicFile, so that a failed write leaves the old file whole.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SceneFileRewriter {
public:
    // `text` is sound JSON (the reader has read it); a fault throws std::runtime_error.
    explicit SceneFileRewriter(std::string text);

    // Appends `item` (JSON text) to the list that the object at `objectPointer` holds under
    // `key`; an absent or null member becomes a list of that one item.
    void AppendToList(const std::string& objectPointer, const std::string& key, const std::string& item);
    // Sets the member `key` of the object at `objectPointer` to `value` (JSON text): the old
    // value's text is replaced, or the member is added after the last one.
    void SetMember(const std::string& objectPointer, const std::string& key, const std::string& value);

    // Removes the element `index` of the list at `listPointer` with the comma and white space
    // that set it apart from its neighbour; a list of that one element becomes [].
    void RemoveElement(const std::string& listPointer, std::size_t index);
    // Replaces the value at `pointer` (a member's or a list element's) with `value` (JSON text).
    void ReplaceValue(const std::string& pointer, const std::string& value);
    // How many elements the list at `listPointer` holds.
    std::size_t ElementCount(const std::string& listPointer) const;
    // The text of the value at `pointer`, as the file writes it.
    std::string ValueText(const std::string& pointer) const;

    const std::string& Text() const { return _text; }

    // A value on one line, spaced as content files write it: { "name": "A", "position": [0, 1, 0] }.
    static std::string Inline(const nlohmann::ordered_json& value);

private:
    // Adds `item` after the last element or member of the list or object at `pointer`, led by
    // the same white space as that last one, so that it lines up with it.
    void AppendAfterLast(const std::string& pointer, const std::string& item);
    void Splice(std::size_t begin, std::size_t end, const std::string& with);

    std::string _text;
};

}  // namespace engine
