#include "engine/ui/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void AnimatorController::DeclareFields(FieldDeclarer<AnimatorController>& fields) {
    fields.Add("states", &AnimatorController::states);
    fields.Add("stateLengths", &AnimatorController::stateLengths);
    fields.Add("defaultState", &AnimatorController::defaultState);
    fields.Add("transitionFrom", &AnimatorController::transitionFrom);
    fields.Add("transitionTo", &AnimatorController::transitionTo);
    fields.Add("transitionTriggers", &AnimatorController::transitionTriggers);
}

void AnimatorController::AddState(std::string name, float lengthSeconds) {
    states.push_back(std::move(name));
    // Lines the lengths up with the names first: with three names and one length already listed,
    // the new name makes four, the lengths are padded to three with zeros, and this state's length
    // lands at index 3.
    stateLengths.resize(states.size() - 1, 0.0f);
    stateLengths.push_back(lengthSeconds);
    _compiled = false;
}

void AnimatorController::AddTransition(std::string from, std::string to, std::string trigger) {
    transitionFrom.push_back(std::move(from));
    transitionTo.push_back(std::move(to));
    // Pads missing triggers with empty ones, so the new trigger takes the same index as its
    // transition.
    transitionTriggers.resize(transitionFrom.size() - 1);
    transitionTriggers.push_back(std::move(trigger));
    _compiled = false;
}

void AnimatorController::SetDefaultState(std::string name) {
    defaultState = std::move(name);
    _compiled = false;
}

void AnimatorController::Compile() const {
    if (_compiled) return;
    // Later queries return above until the lists change, so faults are logged once and not on each
    // query.
    _compiled = true;
    _states.clear();
    _triggers.clear();
    _transitions.clear();
    const std::string where = "Animator controller '" + Name() + "'";

    if (stateLengths.size() != states.size()) {
        Log::Error(where + ": " + std::to_string(states.size()) + " states but " + std::to_string(stateLengths.size()) +
                   " lengths; a missing length is 0");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string& name = states[i];
        // Searches the states accepted so far, so the first of two equal names wins: the names A,
        // A, B compile to A at 0 and B at 1.
        if (name.empty() || name == ANY_STATE || IndexOfState(name) >= 0) {
            Log::Error(where + ": the state name '" + name + "' is empty, reserved or used twice; the state is left out");
            continue;
        }
        float length = i < stateLengths.size() ? stateLengths[i] : 0.0f;
        // The negated comparison catches NaN along with negative lengths; positive infinity falls
        // to the second test.
        if (!(length >= 0.0f) || !std::isfinite(length)) {
            Log::Error(where + ": state '" + name + "' has the length " + std::to_string(length) + "; 0 is used");
            length = 0.0f;
        }
        _states.push_back({name, length});
    }

    // The first state that was kept, which need not be the first authored; -1 when none was.
    _defaultState = _states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        const int index = IndexOfState(defaultState);
        if (index < 0) {
            Log::Error(where + ": no state '" + defaultState + "' to start in; the first state is used");
        } else {
            _defaultState = index;
        }
    }

    if (transitionTo.size() != transitionFrom.size() || transitionTriggers.size() > transitionFrom.size()) {
        Log::Error(where + ": the transition lists differ in length; the extra entries are ignored");
    }
    const std::size_t count = std::min(transitionFrom.size(), transitionTo.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool fromAny = transitionFrom[i] == ANY_STATE;
        // FROM_ANY and a name not found are both -1, so fromAny is needed to tell them apart in
        // the test below.
        const int from = fromAny ? FROM_ANY : IndexOfState(transitionFrom[i]);
        const int to = IndexOfState(transitionTo[i]);
        if ((!fromAny && from < 0) || to < 0) {
            Log::Error(where + ": transition " + std::to_string(i) + " from '" + transitionFrom[i] + "' to '" + transitionTo[i] +
                       "' names a state that does not exist; it is left out");
            continue;
        }
        const std::string trigger = i < transitionTriggers.size() ? transitionTriggers[i] : std::string();
        int triggerIndex = NO_TRIGGER;
        if (!trigger.empty()) {
            // Transitions that name the same trigger share one index, numbered by first use: the
            // triggers "Open", "", "Close" become 0, NO_TRIGGER and 1. A trigger named only by
            // dropped transitions gets none.
            triggerIndex = IndexOfTrigger(trigger);
            if (triggerIndex < 0) {
                triggerIndex = static_cast<int>(_triggers.size());
                _triggers.push_back(trigger);
            }
        } else if (fromAny) {
            // It would fire again at once from the state it leads to, every frame.
            Log::Error(where + ": transition " + std::to_string(i) + " from any state needs a trigger; it is left out");
            continue;
        }
        _transitions.push_back({from, to, triggerIndex});
    }
    // Transitions from any state are tried first.
    std::stable_partition(_transitions.begin(), _transitions.end(), [](const Transition& t) { return t.from == FROM_ANY; });
}

int AnimatorController::StateCount() const {
    Compile();
    return static_cast<int>(_states.size());
}

// A bad index throws std::out_of_range; -1 becomes a huge unsigned value in the cast, so it throws
// too.
const AnimatorController::State& AnimatorController::StateAt(int index) const {
    Compile();
    return _states.at(static_cast<std::size_t>(index));
}

int AnimatorController::FindState(std::string_view name) const {
    Compile();
    return IndexOfState(name);
}

// Doesn't call Compile, since Compile itself uses it on the half-built table.
int AnimatorController::IndexOfState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultState() const {
    Compile();
    return _defaultState;
}

int AnimatorController::TriggerCount() const {
    Compile();
    return static_cast<int>(_triggers.size());
}

int AnimatorController::FindTrigger(std::string_view name) const {
    Compile();
    return IndexOfTrigger(name);
}

int AnimatorController::IndexOfTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        if (_triggers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<AnimatorController::Transition>& AnimatorController::Transitions() const {
    Compile();
    return _transitions;
}

}  // namespace engine
