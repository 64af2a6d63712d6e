/*
 * Forwards each event to the current state and installs whatever state the handler returns; before
 * a first state is set, events do nothing.
 */
#include "Ingame/AI/Context.h"

namespace Ingame::AI {

Context::Context(AI::AiBehaviourController& aiBehaviourController) : _aiBehaviourController(aiBehaviourController) {}

Context::~Context() = default;

void Context::SpotEnemy(ActorStats& actorStats) {
    if (_currentState) Advance(_currentState->HandleSpotEnemy(actorStats));
}

void Context::TakeDamage() {
    if (_currentState) Advance(_currentState->HandleTakeDamage());
}

void Context::EnterRest() {
    if (_currentState) Advance(_currentState->HandleEnterRest());
}

void Context::Die() {
    if (_currentState) Advance(_currentState->HandleDeath());
}

void Context::Advance(std::unique_ptr<State> next) {
    // The old state is destroyed here, after its handler has returned.
    if (next) _currentState = std::move(next);
}

}  // namespace Ingame::AI
