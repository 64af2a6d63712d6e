#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Extensions {

class ComponentExtensions {
public:
    static void SetObjectActive(engine::Component& component) { component.GetSceneObject().SetActive(true); }
    static void SetObjectInactive(engine::Component& component) { component.GetSceneObject().SetActive(false); }
    // The game's silent diagnostic entry: it writes nothing and changes nothing, so diagnostics
    // passed here stay out of the shipped game.
    static void SafeDebug(const engine::Component& component, const std::string& content, engine::LogType logType) {
        (void)component;
        (void)content;
        (void)logType;
    }
};

}  // namespace Extensions
