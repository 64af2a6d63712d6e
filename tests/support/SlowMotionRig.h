#pragma once
// The managers that slow motion needs, in a test world: the game controller, the input surface,
// the player's hub on an object of its own, and the slow-motion state, started. Enter and exit announcements are
// written to `announced` in order.
#include <string>
#include <vector>

#include "Ingame/PlayerEventController.h"
#include "Ingame/SlowMotionController.h"
#include "Support/GameController.h"
#include "Support/InputSystem.h"
#include "support/AuthoredFields.h"
#include "support/EventListen.h"
#include "support/TestWorld.h"

namespace testing_support {

class SlowMotionRig {
public:
    explicit SlowMotionRig(TestWorld& world, float slowMotionDuration = 2.0f)
        : game(world.Add<Support::GameController>("Game")),
          input(world.Add<Support::InputSystem>("Input Surface")),
          hub(world.Add<Ingame::PlayerEventController>("Player")),
          controller(world.CreateObject("SlowMotion").AddComponent<Ingame::SlowMotionController>()) {
        SetAuthored(controller, "slowMotionDuration", slowMotionDuration);
        Listen(hub.OnSlowMotionEnter, this, [this] { announced.push_back("Enter"); });
        Listen(hub.OnSlowMotionExit, this, [this] { announced.push_back("Exit"); });
        world.StepFrame();  // starts everything: the subscriptions are made at start
    }

    Support::GameController& game;
    Support::InputSystem& input;
    Ingame::PlayerEventController& hub;
    Ingame::SlowMotionController& controller;
    std::vector<std::string> announced;
};

}  // namespace testing_support
