#pragma once
// A tutorial panel: the character and an enemy appear, the character dashes into the enemy, which
// vanishes in a blood splash that swells and settles; character and splash fade out together, and
// it all starts again until the player dashes.
#include "Ingame/UI/MonoTutorial.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Ingame::UI {

class DashToKillTutorial : public MonoTutorial {
public:
    static void DeclareFields(engine::FieldDeclarer<DashToKillTutorial>& fields);

    void Activate() override;

protected:
    void OnCreate() override;
    void Complete() override;

private:
    engine::Ref<engine::Image> playerImage;
    engine::Ref<engine::Image> enemyImage;
    engine::Ref<engine::Image> bloodImage;
    engine::Ref<engine::CanvasGroup> parentCanvas;
    float animationDuration = 1.0f;      // seconds per fade or scale step, and of the closing fade
    float dashAnimationDuration = 0.1f;  // seconds of the picture dash
    float bloodImageScaleMultiplier = 1.2f;

    engine::Vec3 _initialBloodImageScale = engine::Vec3::One();
};

}  // namespace Ingame::UI
