/*
 * Keeps a value within a range and shows it through the anchors of a bar and a knob. Once
 * OnCreate() has settled the loaded value, changes from code and from the pointer all pass through
 * Set(), which constrains, compares, stores, updates the visuals and only then notifies. The
 * direction affects just the mapping between the 0..1 place and the rectangle, not the value
 * itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool IsHorizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
// The directions that start at the right or top edge, where the anchor fraction is 1.
bool IsReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::DeclareFields(FieldDeclarer<Slider>& fields) {
    DeclareSelectableFields(fields);
    fields.Add("minValue", &Slider::minValue);
    fields.Add("maxValue", &Slider::maxValue);
    fields.Add("wholeNumbers", &Slider::wholeNumbers);
    fields.Add("value", &Slider::value);
    fields.Add("direction", &Slider::direction).EnumNames({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    fields.Add("fillRect", &Slider::fillRect);
    fields.Add("handleRect", &Slider::handleRect);
    fields.Add("onValueChangedTargets", &Slider::onValueChangedTargets);
    fields.Add("onValueChangedOperations", &Slider::onValueChangedOperations);
    fields.Add("onValueChangedArguments", &Slider::onValueChangedArguments);
    fields.Add("onValueChangedObjectArguments", &Slider::onValueChangedObjectArguments);
}

void Slider::OnCreate() {
    _bindings.Resolve(*this, "onValueChanged", onValueChangedTargets, onValueChangedOperations, onValueChangedArguments,
                      onValueChangedObjectArguments);
    // Authored values arrive field by field in any order: the value is put in range only now,
    // and quietly, since nothing has changed for anyone yet.
    if (std::isnan(value)) value = minValue;
    value = Constrain(value);
    UpdateVisuals();
}

float Slider::Constrain(float candidate) const {
    // A range authored upside down still holds its values between its two ends.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float constrained = std::clamp(candidate, low, high);
    if (wholeNumbers) {
        // For a range of 0.5 to 3.7 the whole ends are 1 and 3: a candidate of 3.7 rounds to 4,
        // outside the range, and the second clamp brings it back to 3.
        const float lowWhole = std::ceil(low);
        const float highWhole = std::floor(high);
        // A range without a whole number in it keeps the plain clamp.
        if (lowWhole <= highWhole) constrained = std::clamp(std::round(constrained), lowWhole, highWhole);
    }
    return constrained;
}

void Slider::Set(float candidate, bool notify) {
    if (std::isnan(candidate)) return;
    const float constrained = Constrain(candidate);
    // Compared after constraining, so asking for 5 when the value is already at a maximum of 1
    // tells nobody.
    if (constrained == value) return;
    value = constrained;
    UpdateVisuals();
    if (!notify) return;
    _bindings.Invoke();
    // Passes the member, not the local: a bound operation may have moved the slider again in the
    // meantime.
    OnValueChanged.Raise(value);
}

void Slider::SetMinValue(float newMin) {
    if (std::isnan(newMin) || newMin == minValue) return;
    minValue = newMin;
    // Setting the present value again pulls it into the new range: 2 becomes 3, with a
    // notification, when the minimum rises to 3.
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float newMax) {
    if (std::isnan(newMax) || newMax == maxValue) return;
    maxValue = newMax;
    Set(value, true);
    // Needed even when Set() returns early: 5 stays 5 as the maximum goes from 10 to 20, but its
    // place moves from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool enabled) {
    if (enabled == wholeNumbers) return;
    wholeNumbers = enabled;
    // No further update is needed: the range is the same, so an unchanged value keeps its place.
    Set(value, true);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Holds for an upside-down range too: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(normalized)));
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    // The bar spans its parent from the start end to the value; the knob sits at the value.
    const bool horizontal = IsHorizontal(direction);
    const bool reversed = IsReversed(direction);
    const float n = NormalizedValue();
    // At n = 0.25 a reversed bar spans 0.75 to 1 with the knob at 0.75; otherwise the bar spans 0
    // to 0.25.
    const float from = reversed ? 1.0f - n : 0.0f;
    const float to = reversed ? 1.0f : n;
    const float at = reversed ? 1.0f - n : n;
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin(horizontal ? Vec2{from, 0.0f} : Vec2{0.0f, from});
        fill->SetAnchorMax(horizontal ? Vec2{to, 1.0f} : Vec2{1.0f, to});
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors are equal along the slide, so the knob's length there comes from its
        // sizeDelta alone.
        handle->SetAnchorMin(horizontal ? Vec2{at, 0.0f} : Vec2{0.0f, at});
        handle->SetAnchorMax(horizontal ? Vec2{at, 1.0f} : Vec2{1.0f, at});
    }
}

void Slider::SetFromScreenPoint(Vec2 screenPosition) {
    const RectTransform* rect = GetRectTransform();
    // Checked on each event, so a drag stops having effect once the slider is no longer
    // interactable.
    if (!rect || !IsInteractable()) return;
    const Rect local = rect->LocalRect();
    // The slider's own depth is used, and the result is measured from the pivot, as LocalRect()
    // is.
    const Vec3 point = GetTransform().InverseTransformPoint({screenPosition.x, screenPosition.y, GetTransform().Position().z});
    const bool horizontal = IsHorizontal(direction);
    const float extent = horizontal ? local.size.x : local.size.y;
    if (!(extent > 0.0f)) return;
    // With a width of 200 and a centred pivot, min is -100, so a point at 50 gives 0.75. Points
    // beyond the ends are clamped by SetNormalizedValue().
    float n = ((horizontal ? point.x : point.y) - (horizontal ? local.min.x : local.min.y)) / extent;
    if (IsReversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) { SetFromScreenPoint(eventData.position); }
void Slider::OnDrag(const PointerEventData& eventData) { SetFromScreenPoint(eventData.position); }

}  // namespace engine
