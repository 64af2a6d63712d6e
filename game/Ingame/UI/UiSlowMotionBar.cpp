/*
 * Shows the slow motion left on a slider and colours its fill by the share that remains. Enter and
 * exit events switch the bar's object on and off, while the frame update copies the time left to
 * the slider and takes the colour from the slider's own value and maximum. The range is set once,
 * at start.
 */
#include "Ingame/UI/UiSlowMotionBar.h"

#include <cmath>

#include "Extensions/ComponentExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/SlowMotionController.h"

namespace Ingame::UI {

float UiSlowMotionBar::SliderMaximum(float slowMotionDuration) { return slowMotionDuration > 0.0f ? slowMotionDuration : 0.0f; }

float UiSlowMotionBar::FillFraction(float value, float maximum) {
    // The negated test also catches a maximum that is NaN. A NaN value needs its own test, since
    // it would pass both range checks below.
    if (!(maximum > 0.0f) || std::isnan(value)) return 0.0f;
    const float t = value / maximum;
    if (t < 0.0f) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return t;
}

void UiSlowMotionBar::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _connections += hub->OnSlowMotionEnter.Subscribe(this, &UiSlowMotionBar::ShowBar);
        _connections += hub->OnSlowMotionExit.Subscribe(this, &UiSlowMotionBar::HideBar);
    }
    _slider = GetComponent<engine::Slider>();
    if (engine::Slider* slider = _slider.Get()) {
        slider->SetMinValue(0.0f);
        const SlowMotionController* slowMotion = SlowMotionController::Instance();
        slider->SetMaxValue(SliderMaximum(slowMotion ? slowMotion->SlowMotionDuration() : 0.0f));
    }
    // Hidden only once the subscriptions exist, since the enter event is what calls ShowBar.
    HideBar();
}

void UiSlowMotionBar::OnDestroy() { _connections.Clear(); }

void UiSlowMotionBar::ShowBar() { Extensions::ComponentExtensions::SetObjectActive(*this); }

void UiSlowMotionBar::HideBar() { Extensions::ComponentExtensions::SetObjectInactive(*this); }

void UiSlowMotionBar::OnFrame() {
    engine::Slider* slider = _slider.Get();
    const SlowMotionController* slowMotion = SlowMotionController::Instance();
    if (slider == nullptr || slowMotion == nullptr) return;
    slider->SetValue(slowMotion->TimeRemaining());
    // With 1.5 left of 2.0, t is 0.75, three quarters of the way to maxValueColor.
    const float t = FillFraction(slider->Value(), slider->MaxValue());
    if (engine::Image* image = fillImage.Get()) image->SetColor(engine::ColorRGBA::Lerp(minValueColor, maxValueColor, t));
}

}  // namespace Ingame::UI
