#pragma once
// The fixed parts of the binary object-graph format, shared by its writer and reader.
// docs/save-format.md describes the layout byte by byte.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::BinaryGraphFormat {

inline constexpr std::array<std::uint8_t, 4> MAGIC = {'R', 'O', 'B', 'G'};
// The version this build writes. A reader reads every version from 1 up to this one; a version
// above it was written by a later build and is refused, never guessed at.
inline constexpr std::uint16_t CURRENT_VERSION = 1;

inline constexpr std::size_t HEADER_SIZE = 4 + 2 + 4 + 4;  // magic, version, object count, root
// The smallest possible object (a 1-byte class name, no members) and member (a 1-byte name and a
// 1-byte value): a declared count is checked against what the remaining bytes could hold.
inline constexpr std::size_t MIN_OBJECT_SIZE = 4 + 1 + 4;
inline constexpr std::size_t MIN_MEMBER_SIZE = 4 + 1 + 1 + 1;

}  // namespace engine::BinaryGraphFormat
