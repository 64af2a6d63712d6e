#pragma once
// Plays the states of an animator controller: one layer, advanced once a frame in scaled game time
// by the AnimatorSystem, after the frame's routines. A trigger set during the frame therefore
// takes effect in that frame's animator update, not at the call: right after SetTrigger, the
// current state is still the one the animator was in.
//
// A trigger stays set until a transition uses it or it is reset.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AnimatorStateInfo.h"

namespace engine {

class Animator : public Component {
public:
    static void DeclareFields(FieldDeclarer<Animator>& fields);

    // Null when unset or gone.
    AnimatorController* Controller() const { return controller.Get(); }
    // Starts over in the new controller's default state with no trigger set.
    void SetController(AnimatorController* newController);
    // Multiplies the time the states play.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // A name no transition of the controller uses is reported as a warning and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // The state of layer 0, the only layer; asking for another layer logs an error.
    AnimatorStateInfo CurrentStateInfo(int layerIndex = 0) const;

    // One update: transitions on the triggers set, time, then transitions of states that have
    // played their length (the time left over carries into the next state). The AnimatorSystem
    // calls this; code need not.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Enters the default state when the controller is new to this animator.
    void Bind() const;
    int TriggerIndex(std::string_view name, const char* action) const;
    void Enter(int state, double time) const;

    AssetRef<AnimatorController> controller;
    float speed = 1.0f;

    mutable ObjectHandle _boundController;
    mutable int _state = -1;
    mutable double _time = 0.0;  // double: frame times add up to the lengths exactly enough
    mutable std::vector<bool> _triggers;
};

}  // namespace engine
