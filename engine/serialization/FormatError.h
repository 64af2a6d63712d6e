#pragma once
// The one error every decoder of stored bytes or text throws when its input is not what it
// accepts. Callers that read outside data catch this type alone; anything else escaping a
// decoder is a bug, not bad input.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}

    // `subject` names what was being decoded ("object graph"), `offset` where in the input the
    // fault was found: "object graph at offset 14: ...".
    FormatError(const std::string& subject, std::size_t offset, const std::string& message)
        : std::runtime_error(subject + " at offset " + std::to_string(offset) + ": " + message), _offset(offset) {}

    // Where the fault was found, for decoders that know it.
    std::optional<std::size_t> Offset() const { return _offset; }

private:
    std::optional<std::size_t> _offset;
};

}  // namespace engine
