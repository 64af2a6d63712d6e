#include "engine/core/AssetStore.h"

namespace engine {

DataAsset* AssetStore::Find(const std::string& name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second.get();
}

DataAsset& AssetStore::Add(std::unique_ptr<DataAsset> asset) {
    DataAsset& ref = *asset;
    _assets[ref.Name()] = std::move(asset);
    return ref;
}

}  // namespace engine
