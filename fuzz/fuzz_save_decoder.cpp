// Feeds arbitrary input to everything that reads a stored save: the Base64 decoder, the object
// graph reader and the mapping to a save record. engine::FormatError is the only outcome allowed
// besides success; a crash, a sanitizer report, another exception or a broken round trip is a
// finding (an escaping exception aborts, which libFuzzer reports).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "Support/SLS/BinarySerializer.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/BinaryGraphReader.h"
#include "engine/serialization/BinaryGraphWriter.h"
#include "engine/serialization/FormatError.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The input as the text of the "save" entry.
void AsStoredText(const std::string& text) {
    Support::SLS::BinarySerializer serializer;
    std::unique_ptr<Support::SLS::SaveData> data;
    try {
        // The strict decoder has one text per byte sequence, so what it accepts encodes back unchanged.
        Check(engine::Base64::Encode(engine::Base64::Decode(text)) == text);
        data = serializer.DeserializeData(text);
    } catch (const engine::FormatError&) {
        return;
    }
    // A record that was read can be stored and read back to the same values.
    const auto again = serializer.DeserializeData(serializer.SerializeData(*data));
    Check(again->CurrentLevelNumber().Value() == data->CurrentLevelNumber().Value());
    Check(again->AimSensitivity().Value() == data->AimSensitivity().Value());
    Check(data->AimSensitivity().OnValueChanged.SubscriberCount() == 0);
}

// The input as the bytes under the Base64 layer.
void AsGraphBytes(std::span<const std::uint8_t> bytes) {
    engine::ObjectGraph graph;
    try {
        graph = engine::BinaryGraphReader::Read(bytes);
    } catch (const engine::FormatError&) {
        return;
    }
    // One encoding per graph: an accepted input is exactly what the writer makes of it.
    const std::vector<std::uint8_t> written = engine::BinaryGraphWriter::Write(graph);
    Check(written.size() == bytes.size() && std::equal(written.begin(), written.end(), bytes.begin()));
    // The same bytes as a stored text reach the record mapping even when the fuzzer has not
    // learnt Base64.
    AsStoredText(engine::Base64::Encode(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    AsStoredText(std::string(reinterpret_cast<const char*>(data), size));
    AsGraphBytes(bytes);
    return 0;
}
