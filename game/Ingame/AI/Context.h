#pragma once
// An enemy's state machine: it holds the current state, hands each event to it and makes the
// state the handler returns the current one.
#include <memory>

#include "Ingame/AI/State.h"

namespace Ingame {
class ActorStats;
}

namespace Ingame::AI {

class AiBehaviourController;

class Context {
public:
    explicit Context(AI::AiBehaviourController& aiBehaviourController);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    AI::AiBehaviourController& AiBehaviourController() const { return _aiBehaviourController; }
    // Set by the controller after construction; replaced after every event.
    void SetCurrentState(std::unique_ptr<State> state) { _currentState = std::move(state); }

    virtual void SpotEnemy(ActorStats& actorStats);
    virtual void TakeDamage();
    virtual void EnterRest();
    virtual void Die();

private:
    // The handler's result becomes current; an empty result keeps the state that handled it.
    void Advance(std::unique_ptr<State> next);

    AI::AiBehaviourController& _aiBehaviourController;
    std::unique_ptr<State> _currentState;
};

}  // namespace Ingame::AI
