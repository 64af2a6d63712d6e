#pragma once
// The win and lose screens: both hidden until the level ends, then the one for the outcome fades
// in and its headline pops (grows from nothing past its own size and settles back). The screen
// stays up; its buttons ask for what comes next.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"

namespace Ingame::UI {

class UiLevelTransition;

class UiAfterLevelMenu : public engine::Component {
public:
    // How far past its own scale a headline grows before it settles.
    static constexpr float TEXT_ANIMATING_SCALE_MODIFIER = 1.2f;

    static void DeclareFields(engine::FieldDeclarer<UiAfterLevelMenu>& fields);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void PlayAfterLevelMenuAnimation(bool isVictory);
    void ShowWinScreen();
    void ShowLooseScreen();
    void ShowScreen(engine::CanvasGroup* screen, engine::RichTextLabel* headline, engine::Vec3 headlineScale);

    float animationDuration = 1.0f;  // seconds; the time base of the screen animation
    engine::Ref<engine::CanvasGroup> winScreenParentCanvas;
    engine::Ref<engine::RichTextLabel> winText;
    engine::Ref<engine::CanvasGroup> looseScreenParentCanvas;
    engine::Ref<engine::RichTextLabel> loseText;
    // Activated on creation, so that the transition starts, and opens, in every level.
    engine::Ref<UiLevelTransition> uiLevelTransition;

    engine::Vec3 _initialWinTextScale = engine::Vec3::One();
    engine::Vec3 _initialLooseTextScale = engine::Vec3::One();
    engine::Sequence _animationSequence;
    engine::Connections _connections;
};

}  // namespace Ingame::UI
