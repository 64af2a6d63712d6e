#pragma once
// The effects an enemy can show at spots on its body: the behaviour controller plays the
// destruction effects when the enemy dies, the rest state the detection effects when it spots the
// player. Each play makes new copies; effects are not pooled.
#include <vector>

#include "Ingame/Graphics/VFX/EffectEntity.h"
#include "Ingame/Graphics/VFX/EffectType.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Graphics::VFX {

class EffectsManager : public engine::Component {
public:
    static constexpr float GIZMOS_CUBE_SIZE = 0.3f;

    static void DeclareFields(engine::FieldDeclarer<EffectsManager>& fields) {
        fields.Add("effectEntities", &EffectsManager::effectEntities);
    }

    // Plays, in list order, every entity whose template lists `effectType`: a copy at the
    // entity's spot, told to play at once. Entities without a template are skipped.
    virtual void PlayAllEffects(EffectType effectType);

protected:
    // A yellow cube at every spot and a line to it from the manager.
    void OnDrawGuides(engine::Guides& guides) override;

private:
    std::vector<EffectEntity> effectEntities;
};

}  // namespace Ingame::Graphics::VFX
