#include "engine/ui/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/AnimatorSystem.h"

namespace engine {

void Animator::DeclareFields(FieldDeclarer<Animator>& fields) {
    fields.Add("controller", &Animator::controller);
    fields.Add("speed", &Animator::speed);
}

void Animator::OnEnable() {
    Bind();
    AnimatorSystem::Of(GetEngine()).Register(*this);
}

void Animator::OnDisable() {
    // Looks the system up without adding it: if there is none, there is no list to leave.
    if (auto* system = GetEngine().GetSystem<AnimatorSystem>()) system->Unregister(*this);
}

void Animator::SetController(AnimatorController* newController) {
    controller.asset = newController;
    // Forgetting the bound handle makes Bind start over even when the same controller is assigned
    // again.
    _boundController = {};
    Bind();
}

void Animator::Bind() const {
    const AnimatorController* current = controller.Get();
    const ObjectHandle handle = current ? current->Handle() : ObjectHandle{};
    // With no controller and nothing bound both handles are empty, so the state index decides: a
    // leftover state of 0 or more still has to be reset to -1 below.
    if (handle == _boundController && (current || _state < 0)) {
        // The controller may have been built further since (states or triggers added): the
        // trigger flags must cover every trigger index it now hands out.
        if (current) {
            _triggers.resize(static_cast<std::size_t>(current->TriggerCount()), false);
            if (_state >= current->StateCount()) Enter(current->DefaultState(), 0.0);
        }
        return;
    }
    _boundController = handle;
    _triggers.assign(current ? static_cast<std::size_t>(current->TriggerCount()) : 0u, false);
    Enter(current ? current->DefaultState() : -1, 0.0);
}

void Animator::Enter(int state, double time) const {
    _state = state;
    _time = time;
}

int Animator::TriggerIndex(std::string_view name, const char* action) const {
    Bind();
    const AnimatorController* current = controller.Get();
    const int index = current ? current->FindTrigger(name) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator on '") + GetSceneObject().Name() + "' can't " + action + " the trigger '" + std::string(name) +
                     "': " + (current ? "no transition of its controller uses it" : "it has no controller"));
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = TriggerIndex(name, "set");
    if (index >= 0) _triggers[static_cast<std::size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = TriggerIndex(name, "reset");
    if (index >= 0) _triggers[static_cast<std::size_t>(index)] = false;
}

// Looks the trigger up itself rather than through TriggerIndex, so that asking about an unknown
// name gives false without a warning.
bool Animator::IsTriggerSet(std::string_view name) const {
    Bind();
    const AnimatorController* current = controller.Get();
    const int index = current ? current->FindTrigger(name) : -1;
    return index >= 0 && _triggers[static_cast<std::size_t>(index)];
}

AnimatorStateInfo Animator::CurrentStateInfo(int layerIndex) const {
    if (layerIndex != 0) {
        Log::Error("Animator on '" + GetSceneObject().Name() + "' has one layer; layer " + std::to_string(layerIndex) + " doesn't exist");
        return {};
    }
    Bind();
    const AnimatorController* current = controller.Get();
    if (!current || _state < 0) return {};
    const AnimatorController::State& state = current->StateAt(_state);
    return {state.name, state.length, static_cast<float>(_time)};
}

void Animator::Advance(float deltaTime) {
    Bind();
    const AnimatorController* current = controller.Get();
    if (!current || _state < 0) return;
    const auto& transitions = current->Transitions();

    // Triggers first: a trigger set this frame leads on at once, into a state that starts now.
    for (const AnimatorController::Transition& t : transitions) {
        if (t.trigger == AnimatorController::NO_TRIGGER || !_triggers[static_cast<std::size_t>(t.trigger)]) continue;
        // The flag is used up only by a transition that is taken; a trigger with no way out of the
        // current state stays set for later updates.
        if (t.from != AnimatorController::FROM_ANY && t.from != _state) continue;
        _triggers[static_cast<std::size_t>(t.trigger)] = false;
        Enter(t.to, 0.0);
        break;
    }

    _time += deltaTime * speed;

    // States that have played their length lead on, keeping the time left over, so that a chain
    // of states lasts exactly the sum of their lengths. A chain of zero-length states that loops
    // back stops after one round per update.
    for (int guard = current->StateCount(); guard >= 0; --guard) {
        const double length = current->StateAt(_state).length;
        if (_time < length) break;
        const AnimatorController::Transition* next = nullptr;
        for (const AnimatorController::Transition& t : transitions) {
            if (t.trigger == AnimatorController::NO_TRIGGER && t.from == _state) {
                next = &t;
                break;
            }
        }
        // With no timed way out the state stays current, and its time keeps growing past its
        // length.
        if (!next) break;
        // The surplus carries over: 1.1 s in a state of length 1 enters the next at about 0.1 s,
        // and the loop then tests that against the next state's own length.
        Enter(next->to, _time - length);
    }
}

}  // namespace engine
