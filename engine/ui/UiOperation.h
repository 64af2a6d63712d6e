#pragma once
// One named operation of a component type that buttons and sliders can call from the content
// ("ButtonsBehaviour.OpenUrl" with the argument "https://..."). Types declare their operations
// once, like their authored fields; see UiOperationRegistry.h.
#include <functional>
#include <string>
#include <typeindex>

#include "engine/ui/UiArgument.h"

namespace engine {

class Component;
class SceneObject;

struct UiOperation {
    std::string name;                      // "OpenUrl"
    std::type_index owner = typeid(void);  // the component type that declared it
    UiArgumentKind argumentKind = UiArgumentKind::None;
    bool wholeNumber = false;                     // Number: the operation takes an int
    std::type_index argumentType = typeid(void);  // Object: SceneObject or the component type wanted

    // The declaring type's component on a target object (null when it has none).
    Component* (*pickTarget)(SceneObject&) = nullptr;
    // Whether a component is of the declaring type (or derived from it).
    bool (*acceptsTarget)(const Component&) = nullptr;
    // Object arguments: the wanted object on an argument object (itself or one of its components).
    Object* (*pickArgument)(SceneObject&) = nullptr;
    // Object arguments: whether an object is of the wanted type.
    bool (*acceptsArgument)(const Object&) = nullptr;
    // Calls the operation on a target of the declaring type with a suitable argument.
    std::function<void(Component&, const UiArgument&)> invoke;
};

}  // namespace engine
