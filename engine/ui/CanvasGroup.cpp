/*
 * Registers the group's fields by name, and clamps alpha on assignment so that code cannot set it
 * outside the declared range.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UnitInterval.h"

namespace engine {

void CanvasGroup::DeclareFields(FieldDeclarer<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha).Range(0, 1);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::SetAlpha(float value) { alpha = ClampToUnitInterval(value); }

}  // namespace engine
