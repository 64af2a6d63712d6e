#pragma once
// Effect templates as levels author them (a blood spray with particles and loose body parts, a
// blinking detection mark on a canvas), and an enemy whose effects manager lists them at spots on
// its body.
#include <string>
#include <vector>

#include "Ingame/Graphics/VFX/BloodSprayEffect.h"
#include "Ingame/Graphics/VFX/DetectionEffect.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace vfx_tests {

using Ingame::Graphics::VFX::EffectType;

inline engine::FieldValue RefValue(engine::Object* object) { return engine::FieldValue(object); }

inline engine::FieldValue Types(const std::vector<EffectType>& types) {
    engine::FieldList values;
    for (EffectType type : types) values.emplace_back(static_cast<int>(type));
    return engine::FieldValue(std::move(values));
}

// A spray with one particle system and `bodyParts` weightless body parts.
inline engine::SceneObject& SprayTemplate(engine::Engine& engine, const std::vector<EffectType>& types, int bodyParts = 2,
                                          const std::string& name = "Spray") {
    engine::SceneObject& root = engine.Templates().CreateObject(name);
    auto& spray = root.AddComponent<Ingame::Graphics::VFX::BloodSprayEffect>();
    testing_support::SetAuthored(spray, "effectTypes", Types(types));
    engine::SceneObject& blood = engine.Templates().CreateObject("Blood", &root.GetTransform());
    auto& particles = blood.AddComponent<engine::ParticleSystem>();
    testing_support::SetAuthored(spray, "bloodParticles", engine::FieldList{RefValue(&particles)});
    engine::FieldList parts;
    for (int i = 0; i < bodyParts; ++i) {
        engine::SceneObject& part = engine.Templates().CreateObject("Part " + std::to_string(i), &root.GetTransform());
        auto& body = part.AddComponent<engine::RigidBody>();
        body.SetUseGravity(false);
        parts.push_back(RefValue(&body));
    }
    testing_support::SetAuthored(spray, "bodyParts", engine::FieldValue(std::move(parts)));
    return root;
}

// A mark: a canvas with one white image.
inline engine::SceneObject& MarkTemplate(engine::Engine& engine, const std::vector<EffectType>& types, const std::string& name = "Mark") {
    engine::SceneObject& root = engine.Templates().CreateObject(name);
    auto& mark = root.AddComponent<Ingame::Graphics::VFX::DetectionEffect>();
    testing_support::SetAuthored(mark, "effectTypes", Types(types));
    engine::SceneObject& canvas = engine.Templates().CreateObject("Canvas", &root.GetTransform());
    // A mark in the level, not on the screen.
    canvas.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    engine::SceneObject& image = engine.Templates().CreateObject("Image", &canvas.GetTransform());
    auto& picture = image.AddComponent<engine::Image>();
    testing_support::SetAuthored(mark, "detectionImage", RefValue(&picture));
    return root;
}

// One entity of the manager's list, as content gives it: a template and a spot.
inline engine::FieldValue Entity(engine::SceneObject* effectTemplate, engine::Transform* spot) {
    return engine::FieldValue(engine::FieldList{RefValue(effectTemplate), RefValue(spot)});
}

// Every live effect of type T in the scene.
template <class T>
std::vector<T*> EffectsIn(const engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::Component* component : scene.AllComponents()) {
        if (auto* effect = dynamic_cast<T*>(component); effect && !effect->IsMarkedForDestruction()) found.push_back(effect);
    }
    return found;
}

}  // namespace vfx_tests
