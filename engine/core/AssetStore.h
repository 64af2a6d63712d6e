#pragma once
// The data assets loaded so far, by name. Assets are read-only records shared by every scene.
#include <map>
#include <memory>
#include <string>

namespace engine {

// Declared only: the store is in Engine.h, which nearly every unit reads, and an asset's header
// brings the file system's.
class DataAsset;

class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    AssetStore(AssetStore&&) noexcept;
    AssetStore& operator=(AssetStore&&) noexcept;

    DataAsset* Find(const std::string& name) const;
    // Takes the asset and gives back the stored one of its name. A name already stored keeps its
    // asset and `asset` is dropped: scenes and stored templates hold the stored one, and replacing
    // it would leave them with a missing reference.
    DataAsset& Add(std::unique_ptr<DataAsset> asset);
    std::size_t Count() const { return _assets.size(); }
    // Every asset, by name (an editor's menu of the assets a reference may name).
    const std::map<std::string, std::unique_ptr<DataAsset>>& All() const { return _assets; }

private:
    std::map<std::string, std::unique_ptr<DataAsset>> _assets;
};

}  // namespace engine
