/*
 * Ties a component to its scene object: most calls go through _sceneObject to the scene or the
 * engine. SetEnabled turns a flag change into lifecycle hooks when the scene is ready for them,
 * and the routine calls pass to the engine's routine runner with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }

Engine& Component::GetEngine() const { return _sceneObject->GetEngine(); }

std::string Component::Name() const { return _sceneObject ? _sceneObject->Name() : std::string(); }

// typeid on the dereferenced object gives the derived type, since Component is polymorphic.
std::string Component::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _sceneObject && _sceneObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Set before any hook runs, so hooks see the new state and a repeated call from inside one
    // returns above.
    _enabled = enabled;
    // Not yet on an object (a component being built): only the flag changes.
    if (!_sceneObject) return;
    Scene& scene = _sceneObject->GetScene();
    // In these cases the new flag is kept, but no hook runs from here.
    if (!scene.IsLive() || SceneLifecycle::IsSuspended(scene) || !_sceneObject->ActiveInHierarchy() || !_created) return;
    if (enabled) {
        SceneLifecycle::ActivateComponent(scene, *this);
    } else if (_enableCalled) {
        HookCaller::Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Name() copes with a missing object, so the warning can be built in both cases.
    if (!_sceneObject || !_sceneObject->ActiveInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '" + Name() + "' is inactive");
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // GetEngine needs a scene that has an engine; otherwise the stop does nothing.
    if (_sceneObject && _sceneObject->GetScene().HasEngine()) GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_sceneObject && _sceneObject->GetScene().HasEngine()) GetEngine().Routines().StopAllOf(*this);
}

}  // namespace engine
