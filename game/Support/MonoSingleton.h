#pragma once
// The base of the game's managers: the first live component of a type registers as that type's
// Instance on creation; every further one is removed.
//
// Per engine: the instances are kept in the table of scene singletons of the engine the manager
// was made in (engine/core/EngineContext.h), and Instance reads the current engine's, so two
// engines in one process each reach their own managers. A manager leaves the table as it is
// freed, which is when a reference to it would test as missing: the manager of a newly loaded
// scene replaces the old scene's without a clearing step, as before.
#include "Extensions/ComponentExtensions.h"
#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

template <class T>
class MonoSingleton : public engine::Component {
public:
    ~MonoSingleton() override { OwningContext().Singletons().template Release<T>(*this); }

    // The registered manager, or null when it is missing (never created, or its scene is gone).
    // An index into the current engine's table: no lookup in the scene.
    static T* Instance() { return engine::EngineContext::Current().Singletons().template Get<T>(); }

protected:
    void OnCreate() override {
        engine::SingletonTable& singletons = OwningContext().Singletons();
        T* registered = singletons.template Get<T>();
        if (registered != nullptr && static_cast<engine::Component*>(registered) != this) {
            Extensions::ComponentExtensions::SafeDebug(
                *this, "There is more than one singleton of type " + engine::TypeRegistry::NameOf<T>() + " in the scene",
                engine::LogType::Warning);
            engine::Destroy(*this);
            return;
        }
        singletons.Set(dynamic_cast<T*>(this), *this);
    }
};

}  // namespace Support
