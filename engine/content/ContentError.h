#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One fault of a content file, where it lies.
struct ContentFault {
    std::string file;
    std::string pointer;  // a JSON Pointer; "" for the whole file
    std::string problem;
    // From 1, where `pointer` lies in the file's text (the column in bytes); 0 while unplaced, and
    // for a file there is no text of (it can't be read).
    std::size_t line = 0;
    std::size_t column = 0;
    // Not a fault of its own: the place uses what another file's fault left out, and so is not
    // checked. `problem` reads "not checked: uses ...".
    bool unchecked = false;

    // "file:line:column: /pointer: problem" ("file: /pointer: problem" while unplaced), a form
    // that editors and terminals turn into a link to the place.
    std::string Text() const;
};

// Bad authored content: every fault found in one file, in the order of the text (at least one).
// The message is their texts, one a line.
class ContentError : public std::runtime_error {
public:
    // One fault, not yet placed: the reader of the file places it in the text.
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem);
    explicit ContentError(std::vector<ContentFault> faults);

    const std::vector<ContentFault>& Faults() const { return _faults; }
    // Those of the first fault.
    const std::string& File() const { return _faults.front().file; }
    const std::string& JsonPath() const { return _faults.front().pointer; }

private:
    std::vector<ContentFault> _faults;
};

}  // namespace engine
