#pragma once
// Where each value of a JSON text lies, by JSON Pointer: what an edit of a content file needs to
// change a few bytes and leave the rest of the file, its layout included, as it was, and what
// puts an error at its line and column.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonTextMap {
public:
    struct Value {
        std::size_t begin = 0;  // the first byte of the value
        // A member's: the first byte of its key (its opening quote); `begin` for an element and
        // for the whole document.
        std::size_t keyBegin = 0;
        std::size_t end = 0;    // one past its last byte (past the closing bracket of a list or object)
        char kind = 0;          // '{', '[', or 0 for a plain value
        std::size_t count = 0;  // members or elements
        // The last member or element: where its text starts (a member's key) and ends.
        std::size_t lastBegin = 0;
        std::size_t lastEnd = 0;
        // The white space in front of the last member or element (after the comma or the
        // opening bracket): a further one written with it lines up with the others.
        std::string lastLead;
    };

    // `text` is sound JSON (the reader has checked it); a fault throws std::runtime_error.
    explicit JsonTextMap(std::string_view text);

    // The value at `pointer` ("" is the whole document); none when the text has none there.
    const Value* Find(const std::string& pointer) const;
    // Where what `pointer` names starts: a member at its key, an element at its value. A pointer
    // the text lacks (a member left out) starts where the nearest value around it does. A key
    // given twice is found at its last time.
    std::size_t StartOf(const std::string& pointer) const;

private:
    std::size_t ReadValue(std::size_t at, std::size_t keyBegin, const std::string& pointer, std::size_t depth);
    std::size_t ReadString(std::size_t at, std::string* decoded) const;
    std::size_t SkipSpace(std::size_t at) const;
    [[noreturn]] void Fail(std::size_t at, const std::string& what) const;

    std::string_view _text;
    std::map<std::string, Value> _values;
};

}  // namespace engine
