#pragma once
// A post-processing volume: the drawing backend applies its profile's active effects to the
// camera's picture. Headless, it is only data.
//
// The volume works on its own copy of the authored profile, made on first use: run-time changes
// (an effect switched on for slow motion) stay with this volume and this scene, and the shared
// asset keeps its authored values for the next scene that uses it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

class PostProcessVolume : public Component {
public:
    static void DeclareFields(FieldDeclarer<PostProcessVolume>& fields);

    // The authored profile; null when none is set.
    VolumeProfile* SharedProfile() const { return sharedProfile.Get(); }
    void SetSharedProfile(VolumeProfile* profile);

    // This volume's own profile: a copy of the shared one (empty without one), made on first use.
    VolumeProfile& Profile();

private:
    AssetRef<VolumeProfile> sharedProfile;
    std::unique_ptr<VolumeProfile> _profile;
};

}  // namespace engine
