#pragma once
// The full-screen level transition: it opens at the start of every level scene, and on a
// next-level or restart request it closes and, once the closing has played, has the level
// manager change the level. The animator's controller carries the triggers "Open" and "Close".
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"

namespace Support {
class LevelManager;
}

namespace Ingame::UI {

class UiLevelTransition : public engine::Component {
public:
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr const char* CLOSE_TRIGGER = "Close";
    // Seconds of scaled time added after the closing before the level changes.
    static constexpr float TIME_OFFSET_AFTER_ANIMATION = 0.2f;

    static void DeclareFields(engine::FieldDeclarer<UiLevelTransition>& fields) {
        fields.Add("levelTransitionAnimator", &UiLevelTransition::levelTransitionAnimator).Required();
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnNextLevelLoad();
    void OnLevelRestart();
    void PlayOpenAnimation();
    void PlayCloseAnimation();
    // Sets the trigger and takes it back after the next frame, so that it fires once.
    void FireTrigger(const char* trigger);
    // The wait before the level changes: the length of the state the animator is in now (its
    // update acts on the closing trigger later in the frame), plus the offset. Without an
    // animator there is no state to wait for: the level changes after the offset alone.
    float WaitBeforeLevelChange() const;
    // Closes, then after the wait makes the level change on the scene's level manager.
    void CloseThen(void (Support::LevelManager::*change)());

    engine::Ref<engine::Animator> levelTransitionAnimator;
    engine::Connections _connections;
};

}  // namespace Ingame::UI
