/*
 * Builds the table of layer names one file gives and answers lookups from it and from the engine's
 * own names. Read has to come before Resolve, which knows only the entries Read kept, and Apply
 * comes last, being the step that changes the process-wide Layers. Read also notes what it had to
 * refuse, so that Resolve can throw FaultRecorded for a use of it instead of reporting a second
 * error.
 */
#include "engine/content/LayerNameTable.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/content/ReadFaults.h"
#include "engine/core/Layers.h"

namespace engine {

using content_text::KindOf;
using content_text::Quote;

namespace {

// Plain decimal, as the number is written everywhere else: "8", not "08", "+8" or " 8", so that
// two keys never name one layer.
int LayerNumberOf(const std::string& key) {
    // At most two characters, all digits, so stoi below can neither throw nor overflow.
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos) return -1;
    // A lone "0" has one character and passes.
    if (key.size() == 2 && key[0] == '0') return -1;
    const int layer = std::stoi(key);
    return layer < Layers::COUNT ? layer : -1;
}

}  // namespace

void LayerNameTable::Fail(const std::string& path, const std::string& problem) const { throw ContentError(_file, path, problem); }

void LayerNameTable::Read(const nlohmann::json& layers, const std::string& path, ReadFaults& faults) {
    if (!layers.is_object()) {
        // Nothing tells which names the file meant to give, so from here on Resolve takes each
        // name it can't find as already reported.
        _allRead = false;
        faults.Add(ContentError(_file, path, "expected an object of layer numbers to names, got " + KindOf(layers)));
        return;
    }
    for (const auto& [key, value] : layers.items()) {
        if (!faults.Attempt([&, &key = key, &value = value] { ReadEntry(key, value, path + content_text::PointerStep(key)); })) {
            // The name is kept even though its entry was refused, so that objects using it are not
            // blamed. A value that is not a text gives no name to keep.
            if (value.is_string()) _faultyNames.insert(value.get<std::string>());
        }
    }
}

// Stores the entry only after every check has passed, so a refused one leaves _names as it was.
void LayerNameTable::ReadEntry(const std::string& key, const nlohmann::json& value, const std::string& itemPath) {
    const int layer = LayerNumberOf(key);
    if (layer < 0) Fail(itemPath, "a layer number is 0 to 31");
    if (!value.is_string()) Fail(itemPath, "expected a layer name, got " + KindOf(value));
    const std::string name = value.get<std::string>();
    if (name.empty()) Fail(itemPath, "a layer name can't be empty");
    const std::string& engineName = Layers::EngineName(layer);
    // A file may list an engine layer, as long as it gives the engine's own name for it.
    if (!engineName.empty() && engineName != name) {
        Fail(itemPath, "layer " + key + " is the engine's " + Quote(engineName) + " and keeps that name");
    }
    // Find covers the engine's names too, so giving an engine layer's name to a free layer ends
    // here.
    const int other = Find(name);
    if (other >= 0 && other != layer) Fail(itemPath, "a second layer is named " + Quote(name));
    // Names content gave before hold for the build: neither the layer nor the name moves.
    const std::string& current = Layers::LayerToName(layer);
    if (!current.empty() && current != name) {
        Fail(itemPath, "layer " + key + " is already named " + Quote(current) + " (a layer keeps the name content gave it first)");
    }
    // The other direction of the check above. With layer 8 already named "Water", "8": "Lava"
    // fails above, while "9": "Water" gets past it if 9 has no name, and fails here.
    const int named = Layers::NameToLayer(name);
    if (named >= 0 && named != layer) Fail(itemPath, "the name " + Quote(name) + " is already layer " + std::to_string(named) + "'s");
    _names[layer] = name;
}

int LayerNameTable::Find(const std::string& name) const {
    for (const auto& [layer, given] : _names) {
        if (given == name) return layer;
    }
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        // A layer without an engine name gives "" here, so an empty `name` would match it: callers
        // rule that out first.
        if (Layers::EngineName(layer) == name) return layer;
    }
    return -1;
}

int LayerNameTable::Resolve(const nlohmann::json& v, const std::string& path) const {
    // A number needs no entry under "layers". 8.0 is a float to the JSON library and is refused
    // below.
    if (v.is_number_integer()) {
        // Compared before narrowing, so that 2^32 + 1 is not taken for layer 1.
        const double layer = v.get<double>();
        if (layer < 0 || layer >= Layers::COUNT) Fail(path, "a layer number is 0 to 31");
        return static_cast<int>(layer);
    }
    if (!v.is_string()) Fail(path, "expected a layer name or number, got " + KindOf(v));
    const std::string name = v.get<std::string>();
    const int layer = name.empty() ? -1 : Find(name);
    // A name this file gives in a faulty entry is reported there.
    if (layer < 0 && (!_allRead || _faultyNames.contains(name))) throw FaultRecorded{};
    if (layer < 0) Fail(path, "no layer is named " + Quote(name) + " (a file names the free layers it uses under \"layers\")");
    return layer;
}

void LayerNameTable::Apply() const {
    for (const auto& [layer, name] : _names) Layers::SetName(layer, name);
}

}  // namespace engine
