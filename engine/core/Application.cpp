#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

Application& Application::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<Application>()) return *system;
    return engine.AddSystem<Application>();
}

}  // namespace engine
