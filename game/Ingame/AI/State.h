#pragma once
// One state of an enemy's state machine. Each handler performs its event's side effects and
// returns the state that becomes current. Returning no state means "stay in this one": the
// context owns its states, so a state cannot hand itself back.
#include <memory>

namespace Ingame {
class ActorStats;
}

namespace Ingame::AI {

class Context;

class State {
public:
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual std::unique_ptr<State> HandleSpotEnemy(ActorStats& actorStats) = 0;
    virtual std::unique_ptr<State> HandleTakeDamage() = 0;
    virtual std::unique_ptr<State> HandleEnterRest() = 0;
    virtual std::unique_ptr<State> HandleDeath() = 0;

protected:
    explicit State(Context& context) : _currentContext(context) {}

    Context& _currentContext;  // the context that owns this state
};

}  // namespace Ingame::AI
