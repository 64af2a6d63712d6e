/*
 * Serializes a valid graph into a byte vector, field by field in the order BinaryGraphReader
 * consumes them. Write validates first, then emits the header and each object through a ByteSink,
 * which appends to the vector that Write returns; WriteValue adds the tag and payload of each
 * member.
 */
#include "engine/serialization/BinaryGraphWriter.h"

#include <bit>
#include <string_view>

#include "engine/serialization/BinaryGraphFormat.h"

namespace engine {

namespace {

// Little-endian, fixed width, whatever the host's byte order.
class ByteSink {
public:
    // Keeps only a reference, so the vector must outlive the sink. Write also appends to that
    // vector directly.
    explicit ByteSink(std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}

    void U8(std::uint8_t value) { _bytes.push_back(value); }
    void U16(std::uint16_t value) { Unsigned(value, 2); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void U64(std::uint64_t value) { Unsigned(value, 8); }
    void Text(std::string_view text) {
        // The length counts bytes and has no terminator after the text. Validate has already
        // bounded names and strings, so the cast cannot truncate.
        U32(static_cast<std::uint32_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }

private:
    void Unsigned(std::uint64_t value, int size) {
        // Lowest byte first: 300 written as two bytes gives 2C 01.
        for (int i = 0; i < size; ++i) _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t>& _bytes;
};

void WriteValue(ByteSink& sink, const GraphValue& value) {
    sink.U8(static_cast<std::uint8_t>(ValueTypeOf(value)));
    switch (ValueTypeOf(value)) {
        case ValueType::Bool: sink.U8(std::get<bool>(value) ? 1 : 0); break;
        case ValueType::Int32: sink.U32(static_cast<std::uint32_t>(std::get<std::int32_t>(value))); break;
        case ValueType::Int64: sink.U64(static_cast<std::uint64_t>(std::get<std::int64_t>(value))); break;
        case ValueType::Float32: sink.U32(std::bit_cast<std::uint32_t>(std::get<float>(value))); break;
        case ValueType::Float64: sink.U64(std::bit_cast<std::uint64_t>(std::get<double>(value))); break;
        case ValueType::String: sink.Text(std::get<std::string>(value)); break;
        case ValueType::Reference: sink.U32(std::get<ObjectRef>(value).index); break;
    }
}

}  // namespace

std::vector<std::uint8_t> BinaryGraphWriter::Write(const ObjectGraph& graph) {
    // Must come before any output: the 32-bit casts of the counts below rely on its limits, and an
    // invalid graph throws before a byte is written.
    graph.Validate();
    std::vector<std::uint8_t> bytes;
    ByteSink sink(bytes);
    bytes.insert(bytes.end(), BinaryGraphFormat::MAGIC.begin(), BinaryGraphFormat::MAGIC.end());
    sink.U16(BinaryGraphFormat::CURRENT_VERSION);
    sink.U32(static_cast<std::uint32_t>(graph.Objects().size()));
    sink.U32(graph.Root().index);
    for (const GraphObject& object : graph.Objects()) {
        sink.Text(object.ClassName());
        sink.U32(static_cast<std::uint32_t>(object.Members().size()));
        for (const GraphMember& member : object.Members()) {
            sink.Text(member.name);
            WriteValue(sink, member.value);
        }
    }
    return bytes;
}

}  // namespace engine
