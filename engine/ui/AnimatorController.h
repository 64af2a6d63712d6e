#pragma once
// The states an animator moves through and what moves it: a data asset shared by the animators
// that use it.
//
// A state has a name and a length in seconds. A transition leads from a state (or from any state,
// written "*") to another when its trigger is set, or, with no trigger, when the state has played
// its whole length. In content, states and transitions are parallel lists:
//   "states": ["Closed", "Opening", "Open", "Closing"],   "stateLengths": [0, 1, 0, 1],
//   "transitionFrom": ["Closed", "Opening", "*"],          "transitionTo": ["Opening", "Open", "Closing"],
//   "transitionTriggers": ["Open", "", "Close"]
// The first state is the default unless defaultState names another.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AnimatorController : public DataAsset {
public:
    static constexpr std::string_view ANY_STATE = "*";
    static constexpr int NO_TRIGGER = -1;  // Transition::trigger: leaves when the state has played
    static constexpr int FROM_ANY = -1;    // Transition::from

    struct State {
        std::string name;
        float length = 0.0f;  // seconds, never negative
    };
    struct Transition {
        int from = FROM_ANY;       // state index, or FROM_ANY
        int to = 0;                // state index
        int trigger = NO_TRIGGER;  // trigger index, or NO_TRIGGER
    };

    static void DeclareFields(FieldDeclarer<AnimatorController>& fields);

    // Building in code (tests, tools); content fills the lists instead.
    void AddState(std::string name, float lengthSeconds);
    // An empty trigger leaves `from` once it has played its length; `from` "*" is any state.
    void AddTransition(std::string from, std::string to, std::string trigger = {});
    void SetDefaultState(std::string name);

    // The controller as animators read it; faults in the lists are logged once and left out.
    int StateCount() const;
    const State& StateAt(int index) const;
    int FindState(std::string_view name) const;  // -1 when absent
    int DefaultState() const;                    // -1 when there are no states
    int TriggerCount() const;
    int FindTrigger(std::string_view name) const;  // -1 when no transition uses it
    // In authored order; transitions from any state are tried before a state's own.
    const std::vector<Transition>& Transitions() const;

private:
    void Compile() const;
    int IndexOfState(std::string_view name) const;
    int IndexOfTrigger(std::string_view name) const;

    std::vector<std::string> states;
    std::vector<float> stateLengths;
    std::string defaultState;
    std::vector<std::string> transitionFrom;
    std::vector<std::string> transitionTo;
    std::vector<std::string> transitionTriggers;

    mutable bool _compiled = false;
    mutable std::vector<State> _states;
    mutable std::vector<std::string> _triggers;
    mutable std::vector<Transition> _transitions;
    mutable int _defaultState = -1;
};

}  // namespace engine
