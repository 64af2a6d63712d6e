/*
 * Gives each volume a private profile, cloned from the shared one when Profile is first called.
 */
#include "engine/render/PostProcessVolume.h"

namespace engine {

void PostProcessVolume::DeclareFields(FieldDeclarer<PostProcessVolume>& fields) {
    fields.Add("sharedProfile", &PostProcessVolume::sharedProfile);
}

// References got earlier from Profile dangle after this call, since the copy is destroyed.
void PostProcessVolume::SetSharedProfile(VolumeProfile* profile) {
    sharedProfile.asset = profile;
    _profile.reset();  // the next use copies the new one
}

VolumeProfile& PostProcessVolume::Profile() {
    if (!_profile) {
        const VolumeProfile* shared = sharedProfile.Get();
        _profile = shared ? shared->Clone() : std::make_unique<VolumeProfile>();
    }
    return *_profile;
}

}  // namespace engine
