#pragma once
// The per-scene start-up settings: the target frame rate and the vibration mode, installed at start.
#include "Support/MonoSingleton.h"
#include "Support/VibrationMode.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

class TemplateManager : public MonoSingleton<TemplateManager> {
public:
    static void DeclareFields(engine::FieldDeclarer<TemplateManager>& fields);

protected:
    void OnStart() override;

private:
    int targetFpsOnCurrentScene = 60;
    VibrationMode vibrationMode = VibrationMode::Universal;
};

}  // namespace Support
