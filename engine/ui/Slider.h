#pragma once
// A control for a value within a range, set by code or by pressing and dragging along it. The
// value always lies within the range (and is whole in whole-number mode); OnValueChanged and the
// bound operations run only when the value really changes.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    static void DeclareFields(FieldDeclarer<Slider>& fields);

    // Raised with the new value, after the bound operations have run.
    Event<Slider, float> OnValueChanged;

    UiBindingList& Bindings() { return _bindings; }
    const UiBindingList& Bindings() const { return _bindings; }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Changing the range brings the value into it, which counts as a change of the value.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool enabled);

    float Value() const { return value; }
    // Values that are not numbers are ignored.
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // Where the value lies in the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection newDirection);
    // The bar that grows with the value and the knob that follows it; either may be missing.
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void OnCreate() override;

private:
    float Constrain(float candidate) const;
    void Set(float candidate, bool notify);
    void UpdateVisuals() const;
    void SetFromScreenPoint(Vec2 screenPosition);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<Ref<SceneObject>> onValueChangedTargets;
    std::vector<std::string> onValueChangedOperations;
    std::vector<std::string> onValueChangedArguments;
    std::vector<Ref<SceneObject>> onValueChangedObjectArguments;

    UiBindingList _bindings;
};

}  // namespace engine
