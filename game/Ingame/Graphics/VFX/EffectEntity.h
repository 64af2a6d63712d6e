#pragma once
// One effect an object can play: the template to copy and the spot to copy it to. An authored
// record inside the effects manager's list, not a component.
#include "engine/core/FieldRecord.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Ingame::Graphics::VFX {

struct EffectEntity {
    static void DeclareFields(engine::RecordDeclarer<EffectEntity>& fields) {
        fields.Add("effectTemplate", &EffectEntity::effectTemplate);
        fields.Add("effectTransform", &EffectEntity::effectTransform);
    }

    // The template to instantiate; its root carries an Effect. May be missing.
    engine::TemplateRef effectTemplate;
    // Where the copy appears (world position and rotation), and the parent a detection mark
    // attaches to. May be missing.
    engine::Ref<engine::Transform> effectTransform;
};

}  // namespace Ingame::Graphics::VFX
