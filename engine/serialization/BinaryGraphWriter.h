#pragma once
// Writes an object graph in the binary object-graph format (docs/save-format.md).
#include <cstdint>
#include <vector>

#include "engine/serialization/ObjectGraph.h"

namespace engine {

class BinaryGraphWriter {
public:
    // Throws FormatError for a graph that breaks ObjectGraph's rules: the writer never produces
    // bytes its reader would refuse.
    static std::vector<std::uint8_t> Write(const ObjectGraph& graph);
};

}  // namespace engine
