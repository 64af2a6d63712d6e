#pragma once
// During slow motion, switches the volume's chromatic aberration on and moves its intensity from
// startValue to endValue over lerpDuration seconds of real time; on exit it switches it off.
#include "engine/core/Event.h"
#include "Ingame/Graphics/VFX/IVolumeComponentController.h"
#include "engine/render/ChromaticAberration.h"

namespace Ingame::Graphics::VFX {

class ChromaticAbberationController : public IVolumeComponentController<engine::ChromaticAberration> {
public:
    static void DeclareFields(engine::FieldDeclarer<ChromaticAbberationController>& fields) {
        DeclareVolumeFields(fields);
        fields.Add("startValue", &ChromaticAbberationController::startValue).Range(0, 1);
        fields.Add("endValue", &ChromaticAbberationController::endValue).Range(0, 1);
        fields.Add("lerpDuration", &ChromaticAbberationController::lerpDuration).Min(0);
    }

    // Switches the effect off without fading; its intensity stays as it was.
    void DoReset() override;

protected:
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine OnModificationRoutine() override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    float startValue = 0.0f;
    float endValue = 1.0f;
    float lerpDuration = 1.0f;  // seconds of real time
};

}  // namespace Ingame::Graphics::VFX
