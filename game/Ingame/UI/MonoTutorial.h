#pragma once
// The base of every tutorial panel. The manager shows a panel (activates its object and calls
// Activate); from its own start the panel listens for the first dash, which closes it: its
// animation stops and it fades out, and when the fade ends the manager shows the next panel. A
// level end or restart hides the panel at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Ingame::UI {

class MonoTutorial : public engine::Component {
public:
    // The managers every panel reaches through their Instance, for the registrations of the kinds
    // of panel: a scene that shows panels must hold them.
    static std::vector<engine::SceneRequirement> SceneRequirements();

    // Starts the panel's animation; the manager calls it right after activating the panel.
    virtual void Activate() = 0;

protected:
    void OnStart() override;
    void OnDestroy() override;

    // Closes the panel on the first dash.
    virtual void Complete() = 0;
    // Kills the looping animation without completing it.
    void StopAnimation();
    // Fades `panel` out over `duration`, then has the manager show the next panel. A panel
    // without its canvas group has nothing to fade: the chain of panels ends with it.
    void FadeOutThenShowNext(engine::CanvasGroup* panel, float duration);

    engine::Sequence _animationSequence;

private:
    void OnDashPerformed(engine::Vec3 dashDirection);
    void OnLevelEnd(bool isVictory);
    void OnLevelRestart();
    void Hide();

    // The closing fade: a level end during it hides the panel, and its completion must not then
    // show the next panel over the end screen.
    engine::Tween _closingFade;
    engine::ScopedConnection _dashConnection;
    engine::Connections _levelConnections;
};

}  // namespace Ingame::UI
