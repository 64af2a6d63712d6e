#pragma once
// The engine: the active scene, the scene list, the routine scheduler, the frame systems, and
// the frame itself. Nothing reaches an engine through a global: systems are given theirs when
// made, components reach theirs through their scene (Component::GetEngine). Several engines may
// live in one process (a level edited beside the one played, tests): each runs on its own
// context (EngineContext.h) of clock, random numbers, log, screen, haptics, event log, objects,
// tweens and scene singletons, which it makes current for its entry points. What the engines
// share on purpose is process-wide where it is declared (the type registry, for one).
#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/TypeSlotNumber.h"

namespace engine {

class SettingsStore;

class Engine {
public:
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;  // a long frame does not spiral

    // On a fresh context of its own.
    Engine();
    // On `context`, which the caller made and keeps beyond the engine: a program that sets up its
    // run (the seed, the event log) before the engine and reads it (the counts) after.
    explicit Engine(EngineContext& context);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineContext& Context() { return *_context; }

    Scene& ActiveScene() { return *_scene; }
    // The store of template objects: never live, copies are made into the active scene.
    Scene& Templates() { return *_templates; }
    SceneList& Scenes() { return _sceneList; }
    AssetStore& Assets() { return _assets; }
    RoutineScheduler& Routines() { return _routines; }
    // Where this engine's frames spent their time; the host adds its drawing.
    FrameProfile& Profile() { return _profile; }
    // The persistent settings store; the default user directory unless a host or test set another.
    SettingsStore& Settings();
    void SetSettings(std::unique_ptr<SettingsStore> settings);

    // A system that takes an `Engine&` first is given this engine. It takes its place in the frame
    // by its type's SystemOrder (EngineSystem.h), whenever it is made.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        const EngineContext::Scope entered(*_context);  // what the system makes is this engine's
        std::unique_ptr<T> system;
        if constexpr (std::is_constructible_v<T, Engine&, Args&&...>) {
            system = std::make_unique<T>(*this, std::forward<Args>(args)...);
        } else {
            system = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T& ref = *system;
        InsertSystem(std::move(system), SystemOrderOf<T>(), SystemPassesOf<T>());
        GiveAccess<T>(ref);
        if constexpr (requires { typename T::SystemAccessors; }) GiveAccesses(ref, typename T::SystemAccessors{});
        return ref;
    }
    // The system of type T, added (as Made, T itself unless told) on first use.
    template <class T, class Made = T>
    T& GetOrAddSystem() {
        if (T* system = GetSystem<T>()) return *system;
        return AddSystem<Made>();
    }
    // The first system made of type T, or of a type that names T among its SystemAccessors; null
    // while there is none. An index into a table by type number, cheap enough for every frame.
    template <class T>
    T* GetSystem() const {
        const std::size_t number = TypeSlotNumbers<SystemAccessFamily>::IfGiven<T>();
        return number < _access.size() ? static_cast<T*>(_access[number]) : nullptr;
    }

    // A scene of the list has been loaded and activated (its objects are created and enabled,
    // not yet started); the build index. For observers such as the event log.
    Event<Engine, int> OnSceneLoaded;
    // An object that Destroy named is being removed at the end of the frame, after its
    // destruction hooks; its children go with it unannounced, as does everything an unload takes.
    Event<Engine, const SceneObject&> OnObjectDestroyed;

    // Asks for the scene of that build index; the load happens at the end of the frame.
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return _scene->BuildIndex(); }
    int SceneCount() const { return _sceneList.Count(); }
    // Loads a scene of the list now (start-up and tests); false when the builder failed.
    bool LoadSceneNow(int buildIndex);
    // Makes `scene` (filled by the caller) the active scene now, replacing the current one.
    void ReplaceScene(std::unique_ptr<Scene> scene);
    // Takes `staging`'s templates and assets in place of this engine's content (a live reload,
    // whose build was read and checked in `staging`). What goes, in this order since each holds
    // the next: the active scene (an empty one takes its place until the caller loads one), a
    // requested load, the scene list, the templates and the assets. Systems and the settings
    // store stay. `staging` is left with none. Between frames only.
    void ReplaceContent(Engine& staging);

    // One frame of `realDelta` seconds of real time.
    void Frame(float realDelta);

    // Copies a template (or any object) with its children and components into the active scene.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

private:
    Engine(std::unique_ptr<EngineContext> own, EngineContext* given);

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    SceneObject& Copy(const SceneObject& original, Transform* parent, const Pose* pose);
    struct SystemAccessFamily;
    // Into each pass it takes part in, after those of an earlier order or made before it.
    void InsertSystem(std::unique_ptr<EngineSystem> system, SystemOrder order, SystemPassSet passes);
    template <class T, class System>
    void GiveAccess(System& system) {
        const std::size_t number = TypeSlotNumbers<SystemAccessFamily>::Of<T>();
        if (number >= _access.size()) _access.resize(number + 1, nullptr);
        if (!_access[number]) _access[number] = static_cast<T*>(&system);
    }
    template <class System, class... Types>
    void GiveAccesses(System& system, SystemAccess<Types...>) {
        (GiveAccess<Types>(system), ...);
    }
    struct PassEntry {
        SystemOrder order;
        std::size_t made;  // how many systems were made before it
        EngineSystem* system;
    };
    using Pass = std::vector<PassEntry>;
    // By index: a system may be made during a pass (the tween and animator systems are made on
    // first use, which can be inside a pointer handler). One placed after the running one takes
    // part in this pass already; one placed before it from the next pass on. A system is never
    // removed while the engine runs, so a pass that grew has a system made in it.
    template <class F>
    void ForEachSystem(SystemPass which, F call) {
        Pass& pass = _passes[static_cast<std::size_t>(which)];
        std::size_t count = pass.size();
        for (std::size_t index = 0; index < pass.size(); ++index) {
            EngineSystem& system = *pass[index].system;
            call(system);
            if (pass.size() != count) {
                count = pass.size();
                index = IndexOf(pass, system);
            }
        }
    }
    static std::size_t IndexOf(const Pass& pass, const EngineSystem& system);
    int RunFixedSteps();  // the number run
    void CarryOutSceneLoad();
    void AdoptScene(Scene& scene);

    // First: everything below is made, and freed, with this engine's context current.
    std::unique_ptr<EngineContext> _ownContext;  // null when running on a caller's
    EngineContext* _context;
    EngineContext::Hold _hold;

    SceneList _sceneList;
    AssetStore _assets;
    RoutineScheduler _routines;
    FrameProfile _profile;
    std::vector<std::unique_ptr<EngineSystem>> _systems;                    // in the order made, which is the order freed
    std::array<Pass, static_cast<std::size_t>(SystemPass::Count)> _passes;  // each in frame order
    std::vector<void*> _access{nullptr};                                    // by type number (0: none): the system as that type
    std::unique_ptr<Scene> _templates;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<SettingsStore> _settings;
    std::optional<int> _requestedScene;
    float _fixedAccumulator = 0.0f;
};

}  // namespace engine
