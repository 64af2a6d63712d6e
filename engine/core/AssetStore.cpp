/*
 * Owns the assets in a map keyed by name, where the first asset stored under a name stays.
 */
#include "engine/core/AssetStore.h"

#include "engine/core/DataAsset.h"

namespace engine {

// Defaulted here because unique_ptr needs the complete DataAsset to delete it.
AssetStore::AssetStore() = default;
AssetStore::~AssetStore() = default;
AssetStore::AssetStore(AssetStore&&) noexcept = default;
AssetStore& AssetStore::operator=(AssetStore&&) noexcept = default;

DataAsset* AssetStore::Find(const std::string& name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second.get();
}

DataAsset& AssetStore::Add(std::unique_ptr<DataAsset> asset) {
    // The null is a placeholder, filled on the next line when the name was new.
    const auto [it, added] = _assets.try_emplace(asset->Name(), nullptr);
    if (added) it->second = std::move(asset);
    return *it->second;
}

}  // namespace engine
