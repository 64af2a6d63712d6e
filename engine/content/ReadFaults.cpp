/*
 * Gathers faults in one list and throws them together as a single ContentError. Faults are
 * recorded with a JSON pointer alone; their lines and columns are worked out from the text at the
 * throw.
 */
#include "engine/content/ReadFaults.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/content/JsonTextMap.h"
#include "engine/serialization/TextPlace.h"

namespace engine {

void ReadFaults::Add(const ContentError& error) { _faults.insert(_faults.end(), error.Faults().begin(), error.Faults().end()); }

void ReadFaults::AddUnchecked(const std::string& pointer, const std::string& what, const std::string& faultyFile, bool declared) {
    // The set is keyed by file, not by name: a second use of the same faulty file adds nothing,
    // even when it names something else.
    if (!_uncheckedFrom.insert(faultyFile).second) return;
    ContentFault fault{_file, pointer,
                       "not checked: uses " + what +
                           (declared ? ", which is faulty (" + faultyFile + ")" : ", perhaps from " + faultyFile + ", which is faulty")};
    fault.unchecked = true;
    _faults.push_back(std::move(fault));
}

void ReadFaults::Throw(std::string_view text) const {
    std::vector<ContentFault> faults = _faults;
    Place(faults, text);
    throw ContentError(std::move(faults));
}

void ReadFaults::Place(std::vector<ContentFault>& faults, std::string_view text) {
    std::optional<JsonTextMap> map;
    for (ContentFault& fault : faults) {
        // Lines count from 1, so 0 marks a fault not yet placed.
        if (fault.line > 0) continue;
        // Mapped at the first unplaced fault, so a list already placed costs no parse.
        if (!map) {
            try {
                map.emplace(text);
            } catch (const std::runtime_error&) {
                return;  // not JSON: the parser's own fault is placed already
            }
        }
        const TextPlace place = TextPlace::Of(text, map->StartOf(fault.pointer));
        fault.line = place.line;
        fault.column = place.column;
    }
    // Stable, so faults at the same place keep the order they were recorded in.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const ContentFault& a, const ContentFault& b) { return a.line != b.line ? a.line < b.line : a.column < b.column; });
}

}  // namespace engine
