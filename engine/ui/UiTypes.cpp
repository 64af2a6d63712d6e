/*
 * Adds the interface's types to the given registry under the names by which content refers to
 * them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
    // These strings are what content writes as a type, and operation names are looked up through
    // them too, so changing one breaks content that uses it, while a C++ class can be renamed
    // freely.
    types.Add<Animator>("Engine.UI.Animator");
    types.Add<AnimatorController>("Engine.UI.AnimatorController");
    types.Add<Button>("Engine.UI.Button");
    types.Add<Canvas>("Engine.UI.Canvas");
    types.Add<CanvasGroup>("Engine.UI.CanvasGroup");
    types.Add<Image>("Engine.UI.Image");
    types.Add<RectTransform>("Engine.UI.RectTransform");
    types.Add<RichTextLabel>("Engine.UI.RichTextLabel");
    types.Add<Slider>("Engine.UI.Slider");
    types.Add<Sprite>("Engine.UI.Sprite");
}

}  // namespace engine
