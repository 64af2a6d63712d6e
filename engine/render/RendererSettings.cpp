#include "engine/render/RendererSettings.h"

namespace engine {}  // namespace engine
