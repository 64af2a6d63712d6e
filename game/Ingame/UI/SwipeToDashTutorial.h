#pragma once
// A tutorial panel: a finger grows and shrinks back, then slides to one side, to the other and
// back, over and over until the player dashes.
#include "Ingame/UI/MonoTutorial.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Ingame::UI {

class SwipeToDashTutorial : public MonoTutorial {
public:
    static void DeclareFields(engine::FieldDeclarer<SwipeToDashTutorial>& fields);

    void Activate() override;

protected:
    void OnCreate() override;
    void Complete() override;

private:
    engine::Ref<engine::CanvasGroup> parentCanvasGroup;
    engine::Ref<engine::Image> fingerImage;
    float animationDuration = 1.0f;      // seconds per step, and of the closing fade
    float fingerScaleOffset = 2.0f;      // how much the finger grows
    float fingerDistanceOffset = 30.0f;  // world units along x to either side

    engine::Vec3 _initialFingerScale = engine::Vec3::One();
    engine::Vec2 _initialFingerPosition;
};

}  // namespace Ingame::UI
