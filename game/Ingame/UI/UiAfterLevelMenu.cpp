/*
 * Prepares both end screens and plays the one that matches the outcome. Creation records the
 * headline scales, switches the level transition on and hides the screens; from start on, the
 * level-ended event picks a screen, and both outcomes share ShowScreen. The sequence does not
 * loop, so the screen stays visible when it finishes.
 */
#include "Ingame/UI/UiAfterLevelMenu.h"

#include "Extensions/ComponentExtensions.h"
#include "Ingame/UI/UiLevelTransition.h"
#include "Support/GameController.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Ingame::UI {

void UiAfterLevelMenu::DeclareFields(engine::FieldDeclarer<UiAfterLevelMenu>& fields) {
    fields.Add("animationDuration", &UiAfterLevelMenu::animationDuration).Min(0);
    fields.Add("winScreenParentCanvas", &UiAfterLevelMenu::winScreenParentCanvas).Required();
    fields.Add("winText", &UiAfterLevelMenu::winText).Required();
    fields.Add("looseScreenParentCanvas", &UiAfterLevelMenu::looseScreenParentCanvas).Required();
    fields.Add("loseText", &UiAfterLevelMenu::loseText).Required();
    fields.Add("uiLevelTransition", &UiAfterLevelMenu::uiLevelTransition);
}

void UiAfterLevelMenu::OnCreate() {
    // ShowScreen sets the headline scale to zero, so the authored size has to be saved before
    // then; it is the size the headline settles at.
    if (const engine::RichTextLabel* text = winText.Get()) _initialWinTextScale = text->GetTransform().LocalScale();
    if (const engine::RichTextLabel* text = loseText.Get()) _initialLooseTextScale = text->GetTransform().LocalScale();
    // This reference is not declared as required: a scene without a transition just skips the
    // step.
    if (UiLevelTransition* transition = uiLevelTransition.Get()) {
        Extensions::ComponentExtensions::SetObjectActive(*transition);
    }
    if (engine::CanvasGroup* screen = winScreenParentCanvas.Get()) Extensions::ComponentExtensions::SetObjectInactive(*screen);
    if (engine::CanvasGroup* screen = looseScreenParentCanvas.Get()) {
        Extensions::ComponentExtensions::SetObjectInactive(*screen);
    }
}

void UiAfterLevelMenu::OnStart() {
    if (Support::GameController* game = Support::GameController::Instance()) {
        _connections += game->OnLevelEnded.Subscribe(this, &UiAfterLevelMenu::PlayAfterLevelMenuAnimation);
    }
}

void UiAfterLevelMenu::OnDestroy() {
    // Unsubscribing and killing the sequence keep a late level end or a running tween from
    // reaching this component's screens.
    _connections.Clear();
    _animationSequence.Kill();
}

void UiAfterLevelMenu::PlayAfterLevelMenuAnimation(bool isVictory) {
    if (isVictory) {
        ShowWinScreen();
    } else {
        ShowLooseScreen();
    }
}

void UiAfterLevelMenu::ShowWinScreen() { ShowScreen(winScreenParentCanvas.Get(), winText.Get(), _initialWinTextScale); }

void UiAfterLevelMenu::ShowLooseScreen() { ShowScreen(looseScreenParentCanvas.Get(), loseText.Get(), _initialLooseTextScale); }

void UiAfterLevelMenu::ShowScreen(engine::CanvasGroup* screen, engine::RichTextLabel* headline, engine::Vec3 headlineScale) {
    // A screen without its headline is not shown at all, since the check comes before anything is
    // changed.
    if (screen == nullptr || headline == nullptr) return;
    const float d = animationDuration;
    engine::Transform& headlineTransform = headline->GetTransform();
    // Alpha and headline scale are zeroed while the screen is still inactive, so it does not flash
    // up at full strength before the fade begins.
    screen->SetAlpha(0.0f);
    headlineTransform.SetLocalScale(engine::Vec3::Zero());
    Extensions::ComponentExtensions::SetObjectActive(*screen);
    // The level ends once, so there is at most one screen animation per scene; a second would
    // replace the first rather than fight it.
    _animationSequence.Kill();
    // The steps play in turn and their lengths add up to more than animationDuration: with 1
    // second they take about 0.67, 0.5 and 0.67, so 1.83 in all. A headline of scale 1 grows from
    // 0 to 1.2 and then settles at 1.
    _animationSequence = engine::Tweens::NewSequence(GetEngine())
                             .Append(engine::UiTweens::Fade(*screen, 1.0f, d / 1.5f))
                             .Append(engine::Tweens::Scale(headlineTransform, headlineScale * TEXT_ANIMATING_SCALE_MODIFIER, d * 0.5f))
                             .Append(engine::Tweens::Scale(headlineTransform, headlineScale, d / 1.5f));
}

}  // namespace Ingame::UI
