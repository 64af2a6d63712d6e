#include "engine/ui/IImmediateGui.h"

#include "engine/core/Engine.h"
#include "engine/ui/RecordingImmediateGui.h"

namespace engine {

IImmediateGui& IImmediateGui::Of(Engine& engine) {
    if (IImmediateGui* gui = engine.GetSystem<IImmediateGui>()) return *gui;
    return engine.AddSystem<RecordingImmediateGui>();
}

}  // namespace engine
