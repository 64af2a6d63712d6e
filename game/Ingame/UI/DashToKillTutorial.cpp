/*
 * Builds the looping picture of the character dashing into an enemy and hands the panel's closing
 * to the base class. The splash's authored scale is read on creation, and each activation hides
 * the three images and starts one endless sequence over them. The first dash leads to Complete,
 * which stops that loop and fades the whole canvas group.
 */
#include "Ingame/UI/DashToKillTutorial.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Ingame::UI {

void DashToKillTutorial::DeclareFields(engine::FieldDeclarer<DashToKillTutorial>& fields) {
    fields.Add("playerImage", &DashToKillTutorial::playerImage).Required();
    fields.Add("enemyImage", &DashToKillTutorial::enemyImage).Required();
    fields.Add("bloodImage", &DashToKillTutorial::bloodImage).Required();
    fields.Add("parentCanvas", &DashToKillTutorial::parentCanvas).Required();
    fields.Add("animationDuration", &DashToKillTutorial::animationDuration).Min(0);
    fields.Add("dashAnimationDuration", &DashToKillTutorial::dashAnimationDuration).Min(0);
    fields.Add("bloodImageScaleMultiplier", &DashToKillTutorial::bloodImageScaleMultiplier);
}

// The scale has to be read before Activate animates it: both scale steps are computed from this
// value, so a reading taken in mid-swell would make the splash settle at the wrong size.
void DashToKillTutorial::OnCreate() {
    if (const engine::Image* blood = bloodImage.Get()) _initialBloodImageScale = blood->GetTransform().LocalScale();
}

void DashToKillTutorial::Activate() {
    engine::Image* player = playerImage.Get();
    engine::Image* enemy = enemyImage.Get();
    engine::Image* blood = bloodImage.Get();
    if (player == nullptr || enemy == nullptr || blood == nullptr) return;
    const float s = animationDuration;
    engine::UiTweens::Fade(*player, 0.0f, 0.0f);
    engine::UiTweens::Fade(*blood, 0.0f, 0.0f);
    engine::UiTweens::Fade(*enemy, 0.0f, 0.0f);
    engine::Transform& bloodTransform = blood->GetTransform();
    // Held as a reference and looked up again in the callback, because the callback runs long
    // after this method has returned.
    engine::Ref<engine::Image> splash(blood);
    // The splash fades with the character, outside the sequence, each time the last step begins.
    engine::Tween playerFadeOut = engine::UiTweens::Fade(*player, 0.0f, s).OnStart([splash, s] {
        if (engine::Image* image = splash.Get()) engine::UiTweens::Fade(*image, 0.0f, s);
    });
    // Ends an earlier loop first, so that two sequences do not drive the same images.
    StopAnimation();
    // The steps run one after another. With the default durations a cycle takes 6.1 seconds: six
    // steps of 1, the dash of 0.1 and the instant hiding of the enemy. A splash of scale 1 swells
    // to 1.2 and returns to 1.
    _animationSequence = engine::Tweens::NewSequence(GetEngine())
                             .Append(engine::UiTweens::Fade(*player, 1.0f, s))
                             .Append(engine::UiTweens::Fade(*enemy, 1.0f, s))
                             .Append(engine::Tweens::Move(player->GetTransform(), enemy->GetTransform().Position(), dashAnimationDuration))
                             .Append(engine::UiTweens::Fade(*enemy, 0.0f, 0.0f))
                             .Append(engine::UiTweens::Fade(*blood, 1.0f, s))
                             .Append(engine::Tweens::Scale(bloodTransform, _initialBloodImageScale * bloodImageScaleMultiplier, s))
                             .Append(engine::Tweens::Scale(bloodTransform, _initialBloodImageScale, s))
                             .Append(playerFadeOut)
                             .SetLoops(-1);
}

// Like the finger panel, a panel without its canvas group ends the chain instead of failing.
void DashToKillTutorial::Complete() { FadeOutThenShowNext(parentCanvas.Get(), animationDuration); }

}  // namespace Ingame::UI
