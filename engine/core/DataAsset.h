#pragma once
// An authored, read-only record of tuning values, loaded from content and referred to by name.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A file an asset names (a picture, a sound) that can't be used: the field that names it and
// why. The content reader reports it as a content error at that field of the asset.
class AssetFileError : public std::runtime_error {
public:
    AssetFileError(std::string field, const std::string& problem) : std::runtime_error(problem), _field(std::move(field)) {}
    const std::string& Field() const { return _field; }

private:
    std::string _field;
};

class DataAsset : public Object {
public:
    std::string Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Reads the files the asset's fields name, once the fields are set, so that a bad file stops
    // the load rather than the first play. Names are relative to `folder`, that of the content file
    // which declares the asset. A fault throws AssetFileError. Most assets are their fields alone.
    virtual void ReadFiles(const std::filesystem::path& folder) { (void)folder; }

private:
    std::string _name;
};

}  // namespace engine
