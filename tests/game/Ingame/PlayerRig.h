#pragma once
// The player's object as a level holds it, built the way content builds it (fields first, then
// the scene goes live), with the managers it talks to: the game flow, the actor registry, the
// input surface and the save system.
#include <memory>
#include <string>
#include <vector>

#include "Ingame/AI/ActorManager.h"
#include "Ingame/Aim.h"
#include "Ingame/PlayerAnimationController.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "PlayerData.h"
#include "Support/GameController.h"
#include "Support/InputSystem.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "Support/VibrationController.h"
#include "support/AuthoredFields.h"
#include "support/RecordingHapticsScope.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "support/TestWorld.h"

namespace ingame_tests {

using testing_support::SetAuthored;

inline engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(static_cast<engine::Object*>(&object)); }

// Records haptics by kind number (the improved mode passes kinds through) for the life of a test.
class KindHaptics {
public:
    KindHaptics() { Support::VibrationController::SetMode(Support::VibrationMode::Improved); }
    ~KindHaptics() { Support::VibrationController::SetMode(Support::VibrationMode::Disabled); }
    KindHaptics(const KindHaptics&) = delete;
    KindHaptics& operator=(const KindHaptics&) = delete;
    // The kinds played so far, in order.
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const engine::HapticCall& call : _scope.Calls()) kinds.push_back(call.kind);
        return kinds;
    }

private:
    testing_support::RecordingHapticsScope _scope;
};

struct PlayerRigOptions {
    bool withAnimation = true;
    bool withAim = true;
    bool obstaclesPreventAiming = false;
    bool playerFloats = false;  // no gravity until a dash ends (aim tests want a still origin)
    bool withLine = false;      // an aim line on the aim object
    engine::Vec3 playerPosition{0, 0, 0};
    engine::Vec3 aimRest{1, 0, 0};  // the aim object's authored position, at the root
};

// The player's parts in a live scene, and a finger on its input surface.
class PlayerParts {
public:
    explicit PlayerParts(testing_support::TestWorld& world) : _world(world) {}

    // Finds the parts that a level file placed in the active scene.
    void FindInScene() {
        game = Support::GameController::Instance();
        input = Support::InputSystem::Instance();
        hub = Ingame::PlayerEventController::Instance();
        ASSERT_NE(hub, nullptr);
        player = &hub->GetSceneObject();
        body = player->GetComponent<engine::RigidBody>();
        stats = hub->StatsController();
        movement = hub->MovementController();
        aim = player->GetComponentInChildren<Ingame::Aim>();  // re-parented under its origin on creation
        line = aim ? aim->GetComponent<engine::LineRenderer>() : nullptr;
    }

    Ingame::PlayerEventController& Hub() const { return *hub; }

    // A finger on the input surface, as a person moves it; each call queues for the next frame.
    void Press() {
        _finger = {400, 300};
        _world.Pointers().PointerDown(0, _finger);
    }
    void DragBy(engine::Vec2 pixels) {
        _finger += pixels;
        _world.Pointers().PointerMove(0, _finger);
    }
    void Lift() { _world.Pointers().PointerUp(0, _finger); }
    // The system takes the touch away (a phone's own gesture): no release follows.
    void Cancel() { _world.Pointers().PointerCancel(0, _finger); }
    // A press and a release without movement, delivered in one frame.
    void Tap() {
        Press();
        Lift();
        _world.StepFrame();
    }

    Support::GameController* game = nullptr;
    Support::InputSystem* input = nullptr;
    engine::SceneObject* player = nullptr;
    engine::RigidBody* body = nullptr;
    Ingame::PlayerEventController* hub = nullptr;
    Ingame::PlayerStatsController* stats = nullptr;
    Ingame::PlayerMovementController* movement = nullptr;
    Ingame::Aim* aim = nullptr;
    engine::LineRenderer* line = nullptr;

protected:
    testing_support::TestWorld& _world;

private:
    engine::Vec2 _finger;
};

// The player built in code, with the managers it talks to.
class PlayerRig : public PlayerParts {
public:
    // `tune` edits the tuning before anything is created.
    template <class Tune>
    PlayerRig(testing_support::TestWorld& world, Tune tune, PlayerRigOptions options = {}) : PlayerParts(world) {
        data = std::make_unique<PlayerData>();
        tune(*data);
        Build(options);
    }
    PlayerRig(testing_support::TestWorld& world, PlayerRigOptions options = {})
        : PlayerRig(
              world, [](PlayerData&) {}, options) {}

    std::unique_ptr<PlayerData> data;

private:
    void Build(const PlayerRigOptions& options) {
        engine::Scene& scene = _world.Scene();
        engine::SceneLifecycle::Suspend(scene);
        engine::SceneObject& managers = _world.CreateObject("Managers");
        game = &managers.AddComponent<Support::GameController>();
        managers.AddComponent<Ingame::AI::ActorManager>();
        managers.AddComponent<Support::SLS::SaveLoadSystem>();
        input = &_world.CreateObject("Input Surface").AddComponent<Support::InputSystem>();

        player = &_world.CreateObject("Player");
        player->GetTransform().SetPosition(options.playerPosition);
        body = &player->AddComponent<engine::RigidBody>();
        // As the levels author it: a dash must not pass through a wall between two steps.
        body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
        if (options.playerFloats) body->SetUseGravity(false);
        player->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        hub = &player->AddComponent<Ingame::PlayerEventController>();
        stats = &player->AddComponent<Ingame::PlayerStatsController>();
        SetAuthored(*stats, "data", RefTo(*data));
        movement = &player->AddComponent<Ingame::PlayerMovementController>();
        if (options.withAnimation) player->AddComponent<Ingame::PlayerAnimationController>();

        engine::SceneObject* aimObject = nullptr;
        if (options.withAim) {
            aimObject = &_world.CreateObject("Aim");
            aimObject->GetTransform().SetPosition(options.aimRest);
            aim = &aimObject->AddComponent<Ingame::Aim>();
            SetAuthored(*aim, "aimingOrigin", RefTo(player->GetTransform()));
            SetAuthored(*aim, "obstaclesPreventAiming", engine::FieldValue(options.obstaclesPreventAiming));
            SetAuthored(*movement, "aim", RefTo(*aim));
            if (options.withLine) {
                line = &aimObject->AddComponent<engine::LineRenderer>();
                SetAuthored(*aim, "lineRenderer", RefTo(*line));
            }
        }
        engine::SceneLifecycle::Resume(scene);
        engine::SceneLifecycle::ActivateSubtree(scene, managers);
        engine::SceneLifecycle::ActivateSubtree(scene, input->GetSceneObject());
        engine::SceneLifecycle::ActivateSubtree(scene, *player);
        if (aimObject) engine::SceneLifecycle::ActivateSubtree(scene, *aimObject);
    }
};

}  // namespace ingame_tests
