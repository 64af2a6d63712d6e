#pragma once
// One dash-charge indicator: a filled image that fills while its charge is there and empties
// when it is spent, at animationSpeed per second of scaled game time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Ingame::UI {

class UiCharge : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiCharge>& fields) {
        fields.Add("chargeImage", &UiCharge::chargeImage).Required();
        fields.Add("animationSpeed", &UiCharge::animationSpeed).Min(0);
    }

    // True while full or filling, false while empty or emptying.
    bool IsTurnedOn() const { return _isTurnedOn; }

    // Fills from the current amount; an indicator already on is left alone.
    void PlayRegenerateAnimation();
    // Empties from the current amount; an indicator already off is left alone.
    void PlayDisappearanceAnimation();

private:
    // Turns the indicator on (filling) or off (emptying) unless it is so already.
    void PlayAnimation(bool turnOn);
    // Moves the fill towards 1 or 0 from where it is; runs on, holding the end value, until the
    // next animation call stops it.
    engine::Routine FillAnimationRoutine(bool turnOn);

    engine::Ref<engine::Image> chargeImage;  // may sit on another object
    float animationSpeed = 2.0f;             // fill amount per second of scaled time
    bool _isTurnedOn = true;
};

}  // namespace Ingame::UI
