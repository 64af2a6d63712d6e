#pragma once
// The renderer's configuration as content authors it: the features, in order, that add passes to
// every camera. The build names one (build.json's "renderer"); the window's pipeline uses it.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RendererFeature.h"

namespace engine {

class RendererSettings : public DataAsset {
public:
    static constexpr const char* TYPE_NAME = "Engine.Render.RendererSettings";

    static void DeclareFields(FieldDeclarer<RendererSettings>& fields) { fields.Add("features", &RendererSettings::features); }

    // Missing entries (an asset gone since) are left out by the users.
    const std::vector<AssetRef<RendererFeature>>& Features() const { return features; }
    void AddFeature(RendererFeature& feature) {
        AssetRef<RendererFeature> ref;
        ref.asset = &feature;
        features.push_back(ref);
    }

private:
    std::vector<AssetRef<RendererFeature>> features;
};

}  // namespace engine
