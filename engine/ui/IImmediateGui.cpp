/*
 * Looks up the engine's GUI and puts the recording one in place when there is none.
 */
#include "engine/ui/IImmediateGui.h"

#include "engine/core/Engine.h"
#include "engine/ui/RecordingImmediateGui.h"

namespace engine {

IImmediateGui& IImmediateGui::Of(Engine& engine) { return engine.GetOrAddSystem<IImmediateGui, RecordingImmediateGui>(); }

}  // namespace engine
