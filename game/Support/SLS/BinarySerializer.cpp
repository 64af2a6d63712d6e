/*
 * Converts the save record to Base64 text and back, by way of an object graph in a binary format.
 * The graph has a root object whose two members refer to separate holder objects, one for the
 * level number and one for the aim sensitivity. Saving and loading apply the same value check, so
 * a record that loading would refuse for its values is not written either. Failed checks throw a
 * FormatError.
 */
#include "Support/SLS/BinarySerializer.h"

#include <cmath>
#include <vector>

#include "engine/serialization/Base64.h"
#include "engine/serialization/BinaryGraphReader.h"
#include "engine/serialization/BinaryGraphWriter.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/ObjectGraph.h"

namespace Support::SLS {

namespace {

// The object a reference member of `owner` names, which must be of class `className`.
const engine::GraphObject& Holder(const engine::ObjectGraph& graph, const engine::GraphObject& owner, const char* member,
                                  const char* className) {
    // The class is compared before the caller reads a value, so a reference to the wrong kind of
    // object is reported by member name and by both class names.
    const engine::GraphObject& holder = graph.At(owner.Get<engine::ObjectRef>(member));
    if (holder.ClassName() != className) {
        throw engine::FormatError("save record: member \"" + std::string(member) + "\" refers to an object of class \"" +
                                  holder.ClassName() + "\", expected \"" + className + "\"");
    }
    return holder;
}

}  // namespace

// Runs before the graph is built when saving, and before the SaveData is made when loading. A
// level of 0 passes, -1 throws.
void BinarySerializer::CheckValues(std::int32_t currentLevelNumber, float aimSensitivity) {
    if (currentLevelNumber < 0) {
        throw engine::FormatError("save record: the level number " + std::to_string(currentLevelNumber) + " is negative");
    }
    // Zero is kept possible: a sensitivity slider may well start at 0.
    if (!std::isfinite(aimSensitivity) || aimSensitivity < 0.0f) {
        throw engine::FormatError("save record: the aim sensitivity " + std::to_string(aimSensitivity) +
                                  " is not a finite number of 0 or more");
    }
}

std::string BinarySerializer::SerializeData(const SaveData& saveData) {
    const std::int32_t level = saveData.CurrentLevelNumber().Value();
    const float sensitivity = saveData.AimSensitivity().Value();
    CheckValues(level, sensitivity);

    // The record first, then its holders: object 0 is the root.
    engine::ObjectGraph graph;
    engine::GraphObject record(SAVE_DATA_CLASS);
    // The references are positions in the graph, so they depend on the order of the Add calls
    // below: the record is 0, the level holder 1, the sensitivity holder 2. Swapping the holders
    // would make each member refer to an object of the wrong class, which loading refuses.
    record.Add(LEVEL_MEMBER, engine::ObjectRef{1}).Add(SENSITIVITY_MEMBER, engine::ObjectRef{2});
    graph.Add(std::move(record));
    engine::GraphObject levelHolder(LEVEL_HOLDER_CLASS);
    levelHolder.Add(VALUE_MEMBER, level);
    graph.Add(std::move(levelHolder));
    engine::GraphObject sensitivityHolder(SENSITIVITY_HOLDER_CLASS);
    sensitivityHolder.Add(VALUE_MEMBER, sensitivity);
    graph.Add(std::move(sensitivityHolder));

    const std::vector<std::uint8_t> bytes = engine::BinaryGraphWriter::Write(graph);
    return engine::Base64::Encode(bytes);
}

std::unique_ptr<SaveData> BinarySerializer::DeserializeData(const std::string& serializedSaveData) {
    // Undoes the steps of SerializeData in reverse order: text to bytes, then bytes to graph.
    const std::vector<std::uint8_t> bytes = engine::Base64::Decode(serializedSaveData);
    const engine::ObjectGraph graph = engine::BinaryGraphReader::Read(bytes);

    const engine::GraphObject& record = graph.RootObject();
    if (record.ClassName() != SAVE_DATA_CLASS) {
        throw engine::FormatError("save record: the root object is of class \"" + record.ClassName() + "\", expected \"" + SAVE_DATA_CLASS +
                                  "\"");
    }
    // Members not named here are ignored, so that a later build may add some.
    const std::int32_t level = Holder(graph, record, LEVEL_MEMBER, LEVEL_HOLDER_CLASS).Get<std::int32_t>(VALUE_MEMBER);
    const float sensitivity = Holder(graph, record, SENSITIVITY_MEMBER, SENSITIVITY_HOLDER_CLASS).Get<float>(VALUE_MEMBER);
    CheckValues(level, sensitivity);
    // Created last, so a record that fails a check throws and the caller never receives a partly
    // filled one.
    return std::make_unique<SaveData>(level, sensitivity);
}

}  // namespace Support::SLS
