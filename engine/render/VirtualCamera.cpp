/*
 * Finds the noise component on each request and takes a fresh activation order from the
 * CameraSystem whenever enabled.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"

namespace engine {

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() { _activationOrder = CameraSystem::Of(GetEngine()).Register(*this); }

}  // namespace engine
