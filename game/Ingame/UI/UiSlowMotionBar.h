#pragma once
// The slow-motion bar: shown while slow motion lasts, its slider shows the real time left and its
// fill shifts from minValueColor (none left) to maxValueColor (all of it left). The bar's object
// carries the slider; the range is the slow-motion duration as it is at the bar's start.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Ingame::UI {

class UiSlowMotionBar : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiSlowMotionBar>& fields) {
        fields.Add("fillImage", &UiSlowMotionBar::fillImage).Required();
        fields.Add("minValueColor", &UiSlowMotionBar::minValueColor);
        fields.Add("maxValueColor", &UiSlowMotionBar::maxValueColor);
    }

    // The slider's top for a slow-motion duration: never below its bottom of 0, so that a duration
    // of 0 or less gives an empty range rather than one upside down.
    static float SliderMaximum(float slowMotionDuration);
    // Where `value` lies between 0 and `maximum`, within 0..1; 0 for an empty range (no time
    // left to show), never a quotient by 0.
    static float FillFraction(float value, float maximum);

    void ShowBar();
    void HideBar();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> fillImage;
    engine::ColorRGBA minValueColor = engine::ColorRGBA::Red();
    engine::ColorRGBA maxValueColor = engine::ColorRGBA::White();

    engine::Ref<engine::Slider> _slider;
    engine::Connections _connections;
};

}  // namespace Ingame::UI
