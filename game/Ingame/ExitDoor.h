#pragma once
// The level's exit: a trigger volume that, when the player's character enters it, brings the
// character to a halt and ends the level with a victory. Nothing else opens it, and the game flow
// counts only the first end of a level.
#include "engine/core/Component.h"

namespace Ingame {

class ExitDoor : public engine::Component {
protected:
    // Makes the collider of its own object a trigger.
    void OnCreate() override;
    void OnTriggerEntry(engine::Collider& other) override;
};

}  // namespace Ingame
