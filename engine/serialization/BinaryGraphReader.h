#pragma once
// Reads the binary object-graph format (docs/save-format.md) from untrusted bytes.
//
// Every length, count, type tag and reference is checked against the input before it is used;
// nothing is allocated beyond what the remaining bytes could really hold. Any fault, and any
// graph that breaks ObjectGraph's rules, throws FormatError saying what is wrong and where.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/serialization/ObjectGraph.h"

namespace engine {

class BinaryGraphReader {
public:
    static ObjectGraph Read(std::span<const std::uint8_t> bytes);

private:
    explicit BinaryGraphReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    ObjectGraph ReadGraph();
    GraphObject ReadObject(std::uint32_t objectCount);
    GraphValue ReadValue(std::uint32_t objectCount);
    std::string ReadName(const char* what);
    // Checks a declared count against a limit and against what the remaining bytes can hold.
    std::uint32_t ReadCount(const char* what, std::uint32_t limit, std::size_t minItemSize);

    void Need(std::size_t size, const char* what) const;
    std::uint64_t ReadUnsigned(int size, const char* what);
    std::uint8_t ReadU8(const char* what) { return static_cast<std::uint8_t>(ReadUnsigned(1, what)); }
    std::uint16_t ReadU16(const char* what) { return static_cast<std::uint16_t>(ReadUnsigned(2, what)); }
    std::uint32_t ReadU32(const char* what) { return static_cast<std::uint32_t>(ReadUnsigned(4, what)); }
    std::uint64_t ReadU64(const char* what) { return ReadUnsigned(8, what); }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    [[noreturn]] void Fail(std::size_t offset, const std::string& message) const;

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
};

}  // namespace engine
