/*
 * Runs one engine: builds it on its own or a given context, steps its frame, swaps scenes and
 * copies objects. Systems are filed once into sorted per-pass lists, and a frame walks those lists
 * between the scene's own hooks. Scene requests made during a frame wait in `_requestedScene`
 * until its end, while LoadSceneNow and ReplaceScene act at once. Every scene change goes through
 * ReplaceScene, which tears down the old scene and attaches the listeners to the new one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/ObjectCopy.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

Engine::Engine() : Engine(std::make_unique<EngineContext>(), nullptr) {}

Engine::Engine(EngineContext& context) : Engine(nullptr, &context) {}

Engine::Engine(std::unique_ptr<EngineContext> own, EngineContext* given)
    : _ownContext(std::move(own)),
      _context(given ? given : _ownContext.get()),
      _hold(*_context),
      _templates(std::make_unique<Scene>("Templates")),
      _scene(std::make_unique<Scene>("Empty")) {
    // Templates get the engine but no listeners, so a removal in that store is not announced to
    // the systems.
    SceneLifecycle::SetEngine(*_templates, this);
    AdoptScene(*_scene);
}

Engine::~Engine() {
    // Current until the last member is gone (the hold ends after them).
    _hold.BeginRelease();
    // Goes first, while the systems and their passes still exist, because the removal listener
    // calls into them.
    SceneLifecycle::Teardown(*_scene);
    _routines.StopAll();
    _scene.reset();
    _templates.reset();
    _access.assign(1, nullptr);  // none is found while they go
    // Passes hold plain pointers into `_systems`, so they are emptied before the systems are
    // freed; a late ForEachSystem then finds nothing to call.
    for (Pass& pass : _passes) pass.clear();
    _systems.clear();
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> settings) { _settings = std::move(settings); }

// A store set before the first call keeps the default directory's from being made. Setting another
// later frees the one that earlier returned references point to.
SettingsStore& Engine::Settings() {
    if (!_settings) _settings = std::make_unique<SettingsStore>(SettingsStore::DefaultDirectory());
    return *_settings;
}

// Sorts by order, then by age. With Physics (made 0) and Tweens (made 1) in a pass, an Animators
// system made third lands between them, although its made number is 2.
void Engine::InsertSystem(std::unique_ptr<EngineSystem> system, SystemOrder order, SystemPassSet passes) {
    const PassEntry entry{order, _systems.size(), system.get()};
    _systems.push_back(std::move(system));
    const auto before = [](const PassEntry& a, const PassEntry& b) { return std::pair(a.order, a.made) < std::pair(b.order, b.made); };
    for (std::size_t which = 0; which < _passes.size(); ++which) {
        if (!(passes & PassBit(static_cast<SystemPass>(which)))) continue;
        Pass& pass = _passes[which];
        pass.insert(std::upper_bound(pass.begin(), pass.end(), entry, before), entry);
    }
}

// Finds the running system again after an insertion has shifted the pass: one at index 2 with a
// newcomer placed before it is now at 3, and continuing from 2 would call it twice.
std::size_t Engine::IndexOf(const Pass& pass, const EngineSystem& system) {
    const auto found = std::find_if(pass.begin(), pass.end(), [&system](const PassEntry& e) { return e.system == &system; });
    return static_cast<std::size_t>(found - pass.begin());
}

void Engine::AdoptScene(Scene& scene) {
    SceneLifecycle::SetEngine(scene, this);
    SceneLifecycle::SetComponentRemovedListener(
        scene, [this](Component& c) { ForEachSystem(SystemPass::ComponentRemoved, [&c](EngineSystem& s) { s.OnComponentRemoved(c); }); });
    SceneLifecycle::SetObjectDestroyedListener(scene, [this](SceneObject& object) { OnObjectDestroyed.Raise(object); });
}

void Engine::Frame(float realDelta) {
    const EngineContext::Scope entered(*_context);
    _profile.BeginFrame(realDelta);
    Time::BeginFrame(realDelta);
    SceneLifecycle::RunPendingStarts(*_scene);
    _profile.BeginPhysics();
    // The steps run while the argument is evaluated, so they fall between BeginPhysics and
    // EndPhysics.
    _profile.EndPhysics(RunFixedSteps());
    ForEachSystem(SystemPass::DeliverInput, [](EngineSystem& s) { s.DeliverInput(); });
    SceneLifecycle::RunRepeatingHook(*_scene, RepeatingHook::Frame, &HookCaller::Frame);
    _routines.ResumeTimed(Time::FrameCount(), Time::TimeSinceStart());
    ForEachSystem(SystemPass::Advance, [](EngineSystem& s) { s.Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    ForEachSystem(SystemPass::Draw, [](EngineSystem& s) { s.Draw(); });
    SceneLifecycle::RunRepeatingHook(*_scene, RepeatingHook::Gui, &HookCaller::Gui);
    _routines.ResumeEndOfFrame(Time::FrameCount());
    SceneLifecycle::RemoveDestroyed(*_scene);
    // Last of the scene work, so no hook, system pass or routine of this frame has its scene
    // replaced under it by a request.
    CarryOutSceneLoad();
    _profile.EndFrame();
}

// Turns frame time into whole steps and carries the rest over: with a step of 0.02, an accumulated
// 0.05 runs two steps and leaves about 0.01.
int Engine::RunFixedSteps() {
    _fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (_fixedAccumulator >= Time::FixedDeltaTime()) {
        if (steps == MAX_FIXED_STEPS_PER_FRAME) {
            // Drops the whole steps that are owed but keeps the fraction: 0.25 at a step of 0.02
            // runs 8 steps, leaves 0.09, and about 0.01 is carried on.
            _fixedAccumulator = std::fmod(_fixedAccumulator, Time::FixedDeltaTime());
            break;
        }
        // Read once per step, so what is subtracted equals what the systems were given, even if a
        // hook changes the fixed delta.
        const float step = Time::FixedDeltaTime();
        SceneLifecycle::RunRepeatingHook(*_scene, RepeatingHook::PhysicsStep, &HookCaller::PhysicsStep);
        ForEachSystem(SystemPass::FixedStep, [step](EngineSystem& s) { s.FixedStep(step); });
        _fixedAccumulator -= step;
        ++steps;
    }
    return steps;
}

// The latest valid request wins; an index out of range is logged and leaves an earlier request
// standing.
void Engine::LoadScene(int buildIndex) {
    const EngineContext::Scope entered(*_context);
    if (buildIndex < 0 || buildIndex >= _sceneList.Count()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build has " +
                   std::to_string(_sceneList.Count()) + " scenes");
        return;
    }
    _requestedScene = buildIndex;
}

void Engine::CarryOutSceneLoad() {
    if (!_requestedScene) return;
    const int index = *_requestedScene;
    // Cleared before the load, so a request made by the new scene's hooks survives to the next
    // frame's end.
    _requestedScene.reset();
    LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int buildIndex) {
    const EngineContext::Scope entered(*_context);
    if (buildIndex < 0 || buildIndex >= _sceneList.Count()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    // The new scene is filled completely before the old one goes: a failing build leaves the
    // current scene running and nothing half-loaded.
    auto next = std::make_unique<Scene>(_sceneList.NameAt(buildIndex));
    next->SetBuildIndex(buildIndex);
    SceneLifecycle::SetEngine(*next, this);  // its builder's components may reach the engine already
    try {
        _sceneList.BuilderAt(buildIndex)(*next);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + _sceneList.NameAt(buildIndex) + "' couldn't be loaded: " + e.what());
        return false;
    }
    ReplaceScene(std::move(next));
    OnSceneLoaded.Raise(buildIndex);
    return true;
}

// Systems hear of the change before the new scene activates, so they can let go of the old one
// before new hooks run. The accumulator restarts at zero, so no partial step carries over.
void Engine::ReplaceScene(std::unique_ptr<Scene> scene) {
    const EngineContext::Scope entered(*_context);
    SceneLifecycle::Teardown(*_scene);
    _routines.StopAll();
    _fixedAccumulator = 0.0f;
    _scene = std::move(scene);
    AdoptScene(*_scene);
    ForEachSystem(SystemPass::SceneChanged, [](EngineSystem& s) { s.OnSceneChanged(); });
    _scene->Activate();
}

void Engine::ReplaceContent(Engine& staging) {
    ReplaceScene(std::make_unique<Scene>("Empty"));
    // Cleared after the replacement, since teardown hooks may still have asked for a scene by an
    // index into the old list.
    _requestedScene.reset();
    _sceneList.Clear();
    // Moved, not copied: the templates' fields point at the staged assets, which move with them.
    _templates = std::exchange(staging._templates, std::make_unique<Scene>("Templates"));
    SceneLifecycle::SetEngine(*_templates, this);
    SceneLifecycle::SetEngine(*staging._templates, &staging);
    _assets = std::exchange(staging._assets, AssetStore());
}

SceneObject& Engine::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    const Pose pose{position, rotation};
    return Copy(original, parent, &pose);
}

SceneObject& Engine::Instantiate(const SceneObject& original, Transform* parent) { return Copy(original, parent, nullptr); }

SceneObject& Engine::Copy(const SceneObject& original, Transform* parent, const Pose* pose) {
    const EngineContext::Scope entered(*_context);
    Scene& scene = *_scene;
    // Holds back activation while the copy is built and placed; ActivateSubtree then starts it
    // from its root once the scene has resumed.
    SceneLifecycle::Suspend(scene);
    SceneObject* root = &ObjectCopy::Into(scene, original, parent);
    if (pose) {
        // Placed before any hook of the copy runs, so OnCreate already sees where it is.
        root->GetTransform().SetPosition(pose->position);
        root->GetTransform().SetRotation(pose->rotation);
    }
    SceneLifecycle::Resume(scene);
    SceneLifecycle::ActivateSubtree(scene, *root);
    return *root;
}

}  // namespace engine
