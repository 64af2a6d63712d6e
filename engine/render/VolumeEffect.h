#pragma once
// One post-processing effect of a volume's profile (chromatic aberration, say). Effects are data
// assets so that content can author them and list them in a profile; a volume works on its own
// copies (see PostProcessVolume), so that switching an effect at run time leaves the authored
// asset as it was.
#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class VolumeEffect : public DataAsset {
public:
    // An inactive effect is kept in the profile but not drawn.
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }

    // An independent copy with the same values (a volume's own profile is made of these).
    virtual std::unique_ptr<VolumeEffect> Clone() const = 0;

protected:
    template <class T>
    static void DeclareEffectFields(FieldDeclarer<T>& fields) {
        fields.Add("active", &VolumeEffect::active);
    }

private:
    bool active = true;
};

}  // namespace engine
