/*
 * Answers hit tests and canvas-group questions for an element. The group methods walk from the
 * element's own object up through its parents and pass over disabled groups. Nothing is cached, so
 * each call costs a walk but sees the current hierarchy.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiElement::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool UiElement::ContainsScreenPoint(Vec2 screenPosition) const {
    // An element that lets the pointer through is ruled out before its rectangle is looked up.
    if (!IsRaycastTarget() || !GroupsBlockRaycasts()) return false;
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screenPosition);
}

int UiElement::HitOrder() const { return RectTransform::DrawOrderOf(GetSceneObject()); }

float UiElement::GroupAlpha() const {
    float alpha = 1.0f;
    for (const SceneObject* o = &GetSceneObject(); o; o = o->ParentObject()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        // Alphas multiply along the way: a group at 0.5 inside another at 0.5 gives 0.25, and no
        // group at all gives 1.
        if (group && group->Enabled()) alpha *= group->Alpha();
    }
    return alpha;
}

bool UiElement::GroupsBlockRaycasts() const {
    for (const SceneObject* o = &GetSceneObject(); o; o = o->ParentObject()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->BlocksRaycasts()) return false;
    }
    return true;
}

bool UiElement::GroupsAllowInteraction() const {
    for (const SceneObject* o = &GetSceneObject(); o; o = o->ParentObject()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable()) return false;
    }
    return true;
}

}  // namespace engine
