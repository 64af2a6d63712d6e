#pragma once
// The base of the game's managers: the first live component of a type registers as that type's
// Instance on creation; every further one is removed.
#include "Extensions/ComponentExtensions.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The registered manager, or null when it is missing (never created, or its scene is gone).
    // A plain static read: no lookup in the scene.
    static T* Instance() { return _instance.Get(); }

protected:
    void OnCreate() override {
        T* registered = _instance.Get();
        if (registered != nullptr && static_cast<engine::Component*>(registered) != this) {
            Extensions::ComponentExtensions::SafeDebug(
                *this, "There is more than one singleton of type " + engine::TypeRegistry::NameOf<T>() + " in the scene",
                engine::LogType::Warning);
            engine::Destroy(*this);
            return;
        }
        _instance = dynamic_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Support
