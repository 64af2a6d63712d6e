#pragma once
// A reference to the component on an object that provides interface I (IMovable, say). An
// interface is no engine object, so a plain Ref cannot hold it: this keeps the component's handle
// for the missing test and the interface pointer for the calls.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Ingame::AI {

template <class I>
class ComponentInterfaceRef {
public:
    ComponentInterfaceRef() = default;

    // The first component on `owner`'s object that provides I; missing when there is none.
    static ComponentInterfaceRef FindOn(const engine::Component& owner) {
        ComponentInterfaceRef found;
        if (I* provided = owner.GetComponent<I>()) {
            found._component = dynamic_cast<engine::Component*>(provided);
            found._interface = provided;
        }
        return found;
    }

    // Null when never found or when the component has been removed.
    I* Get() const { return _component.IsMissing() ? nullptr : _interface; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> _component;
    I* _interface = nullptr;
};

}  // namespace Ingame::AI
