#pragma once
// The layer names one scene file gives under "layers", and the layer names its objects use.
//
// A file relies only on the engine's own names and on the names it gives itself, never on names
// an earlier read left behind, so that a file is sound or not however often and after whatever
// it is read. The names hold for the whole build (templates read with one scene keep their layer
// numbers in the next): the engine's layers keep their names, and a layer that content named once
// keeps that name; a file that names it otherwise is refused.
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ReadFaults;

class LayerNameTable {
public:
    explicit LayerNameTable(std::string file) : _file(std::move(file)) {}

    // Reads the "layers" object at `path`; the fault of an entry goes to `faults` and the others
    // are read on.
    void Read(const nlohmann::json& layers, const std::string& path, ReadFaults& faults);
    // The layer an object names (a name or a number); a fault throws ContentError, a name of a
    // faulty entry FaultRecorded.
    int Resolve(const nlohmann::json& layer, const std::string& path) const;
    // Sets the file's names process-wide; only once the whole file is sound.
    void Apply() const;

private:
    void ReadEntry(const std::string& key, const nlohmann::json& value, const std::string& itemPath);
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    // The layer `name` is given to by the engine or by this file; -1 for none.
    int Find(const std::string& name) const;

    std::string _file;
    std::map<int, std::string> _names;
    std::set<std::string> _faultyNames;  // given in entries that were refused
    bool _allRead = true;                // false when "layers" itself is not an object
};

}  // namespace engine
