/*
 * Binds two authored fields to their scene names and, at start, pushes both values into state
 * outside the component.
 */
#include "Support/TemplateManager.h"

#include "Support/VibrationController.h"
#include "engine/core/Time.h"

namespace Support {

void TemplateManager::DeclareFields(engine::FieldDeclarer<TemplateManager>& fields) {
    fields.Add("targetFpsOnCurrentScene", &TemplateManager::targetFpsOnCurrentScene);
    // The names stand in the order of VibrationMode's values, 0 to 3; keep the two in step.
    fields.Add("vibrationMode", &TemplateManager::vibrationMode).EnumNames({"Disabled", "Universal", "Improved", "Auto"});
}

void TemplateManager::OnStart() {
    engine::Time::SetTargetFrameRate(targetFpsOnCurrentScene);
    VibrationController::SetMode(vibrationMode);
}

}  // namespace Support
