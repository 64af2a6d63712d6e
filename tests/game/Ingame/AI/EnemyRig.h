#pragma once
// An enemy as a level holds it, built the way content builds it (fields first, then the scene
// goes live): the controller with its tuning, the actor record, movement on a character
// controller, patrol points, sight with sphere areas, a hit volume, and stand-ins that record
// what the state machine asks of combat and of the effects.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/AiDetectionArea.h"
#include "Ingame/AI/AiMovementController.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiSight.h"
#include "Ingame/AI/AiStats.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/AI/ICombatable.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "TestActor.h"
#include "support/AuthoredFields.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

namespace ai_tests {

using testing_support::SetAuthored;

inline engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(static_cast<engine::Object*>(&object)); }

// Records the attacks and stops the state machine asks for.
class RecordingCombat : public engine::Component, public Ingame::AI::ICombatable {
public:
    std::vector<engine::Ref<Ingame::ActorStats>> attacked;
    int stops = 0;
    void Attack(Ingame::ActorStats* actorStats) override { attacked.emplace_back(actorStats); }
    void StopCombat() override { ++stops; }
};

// Records the effect types played into a list that outlives the enemy, and plays nothing.
class RecordingEffects : public Ingame::Graphics::VFX::EffectsManager {
public:
    std::vector<Ingame::Graphics::VFX::EffectType>* played = nullptr;
    void PlayAllEffects(Ingame::Graphics::VFX::EffectType effectType) override {
        if (played) played->push_back(effectType);
    }
};

// A tuning asset; `tune` writes its authored fields.
inline std::unique_ptr<Ingame::AI::AiData> MakeAiData(const std::function<void(Ingame::AI::AiData&)>& tune = {}) {
    auto data = std::make_unique<Ingame::AI::AiData>();
    if (tune) tune(*data);
    return data;
}

inline engine::FieldValue Sides(std::vector<Ingame::ActorSide> sides) {
    engine::FieldList list;
    for (Ingame::ActorSide side : sides) list.emplace_back(static_cast<int>(side));
    return engine::FieldValue(std::move(list));
}

// An actor of `side` on a kinematic body with a sphere of radius 0.5, moved by its transform
// (trigger volumes see it).
inline ingame_tests::TestActor& AddActor(testing_support::TestWorld& world, const std::string& name, Ingame::ActorSide side,
                                         engine::Vec3 position = {100, 0, 0}) {
    engine::SceneObject& object = testing_support::AddBodySphere(world.Scene(), name, position, 0.5f, true);
    auto& actor = object.AddComponent<ingame_tests::TestActor>();
    actor.side = side;
    return actor;
}

struct EnemyOptions {
    std::string name = "Enemy";
    engine::Vec3 position{0, 0, 0};
    std::vector<engine::Vec3> patrolPoints;
    // Sphere detection areas on child objects: their offsets from the enemy and one radius.
    std::vector<engine::Vec3> areaOffsets;
    float areaRadius = 3.0f;
    bool withEffects = true;
    bool withCombat = true;  // a recording stand-in; off when the test adds real combat
    bool withHitBox = true;
    // Runs on the built object before the scene goes live (to add real parts).
    std::function<void(engine::SceneObject&)> extend;
    bool activate = true;  // false: the caller activates the subtree itself
};

class EnemyRig {
public:
    EnemyRig(testing_support::TestWorld& world, Ingame::AI::AiData& data, EnemyOptions options = {}) : _world(world) {
        Build(data, options);
    }

    // Runs the scene's hooks for the enemy and its points (OnCreate, OnEnable; OnStart follows
    // before the next frame).
    void Activate() {
        engine::SceneLifecycle::ActivateSubtree(_world.Scene(), *enemy);
        for (engine::Transform* point : points) engine::SceneLifecycle::ActivateSubtree(_world.Scene(), point->GetSceneObject());
    }

    engine::Vec3 Position() const { return enemy->GetTransform().Position(); }
    // Marked for destruction, or already removed at the end of a frame.
    bool IsDestroyed() const { return !engine::ObjectRegistry::IsAlive(_handle) || enemy->IsMarkedForDestruction(); }
    int Played(Ingame::Graphics::VFX::EffectType type) const { return static_cast<int>(std::count(played.begin(), played.end(), type)); }

    // The effects the enemy asked for, in order (kept after the enemy is gone).
    std::vector<Ingame::Graphics::VFX::EffectType> played;

    engine::SceneObject* enemy = nullptr;
    engine::CharacterController* body = nullptr;
    Ingame::AI::AiBehaviourController* controller = nullptr;
    Ingame::AI::AiStats* stats = nullptr;
    Ingame::AI::AiMovementController* movement = nullptr;
    Ingame::AI::AiPatrolController* patrol = nullptr;
    Ingame::AI::AiSight* sight = nullptr;
    RecordingCombat* combat = nullptr;
    RecordingEffects* effects = nullptr;
    std::vector<engine::Transform*> points;
    std::vector<Ingame::AI::AiDetectionArea*> areas;

private:
    void Build(Ingame::AI::AiData& data, const EnemyOptions& options) {
        engine::Scene& scene = _world.Scene();
        engine::SceneLifecycle::Suspend(scene);
        enemy = &_world.CreateObject(options.name);
        enemy->GetTransform().SetPosition(options.position);
        body = &enemy->AddComponent<engine::CharacterController>();
        controller = &enemy->AddComponent<Ingame::AI::AiBehaviourController>();
        SetAuthored(*controller, "aiData", RefTo(data));
        stats = &enemy->AddComponent<Ingame::AI::AiStats>();
        movement = &enemy->AddComponent<Ingame::AI::AiMovementController>();
        patrol = &enemy->AddComponent<Ingame::AI::AiPatrolController>();
        if (options.withCombat) combat = &enemy->AddComponent<RecordingCombat>();
        _handle = enemy->Handle();
        if (options.withEffects) {
            effects = &enemy->AddComponent<RecordingEffects>();
            effects->played = &played;
        }

        engine::FieldList pointRefs;
        for (std::size_t i = 0; i < options.patrolPoints.size(); ++i) {
            engine::SceneObject& point = _world.CreateObject(options.name + " P" + std::to_string(i));
            point.GetTransform().SetPosition(options.patrolPoints[i]);
            points.push_back(&point.GetTransform());
            pointRefs.push_back(RefTo(point.GetTransform()));
        }
        SetAuthored(*patrol, "patrolPoints", engine::FieldValue(std::move(pointRefs)));

        sight = &enemy->AddComponent<Ingame::AI::AiSight>();
        engine::FieldList areaRefs;
        for (std::size_t i = 0; i < options.areaOffsets.size(); ++i) {
            engine::SceneObject& areaObject = _world.CreateObject("DetectionArea" + std::to_string(i), &enemy->GetTransform());
            areaObject.GetTransform().SetLocalPosition(options.areaOffsets[i]);
            areaObject.AddComponent<engine::SphereCollider>().SetRadius(options.areaRadius);
            areas.push_back(&areaObject.AddComponent<Ingame::AI::AiDetectionArea>());
            areaRefs.push_back(RefTo(*areas.back()));
        }
        SetAuthored(*sight, "detectionAreas", engine::FieldValue(std::move(areaRefs)));

        if (options.withHitBox) {
            engine::SceneObject& volume = _world.CreateObject("HitVolume", &enemy->GetTransform());
            volume.AddComponent<engine::SphereCollider>().SetRadius(0.6f);
            auto& hitBox = volume.AddComponent<Ingame::AI::HitBox>();
            SetAuthored(hitBox, "attachedStatsController", RefTo(*stats));
        }
        if (options.extend) options.extend(*enemy);
        engine::SceneLifecycle::Resume(scene);
        if (options.activate) Activate();
    }

    testing_support::TestWorld& _world;
    engine::ObjectHandle _handle;
};

}  // namespace ai_tests
