#include "engine/render/RenderScaleController.h"

#include <algorithm>

namespace engine {

namespace {
// Weight of the newest frame in the average: about a quarter of a second at 60 frames a second.
constexpr float AVERAGE_WEIGHT = 0.07f;
}  // namespace

RenderScaleController::RenderScaleController(RenderScaleSettings settings)
    : _settings(settings), _scale(settings.maxScale), _upWait(settings.upWaitSeconds) {}

void RenderScaleController::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _scale = _settings.maxScale;
}

void RenderScaleController::Changed(bool up) {
    _sinceChange = 0.0f;
    _lastChangeWasUp = up;
    // Frames drawn at the old scale say nothing of the new one.
    _average = -1.0f;
}

float RenderScaleController::Measure(float costSeconds, float frameSeconds) {
    if (!_enabled) return _scale;
    _average = _average < 0.0f ? costSeconds : _average + (costSeconds - _average) * AVERAGE_WEIGHT;
    _sinceChange += std::max(frameSeconds, 0.0f);
    const float share = _average / _settings.targetSeconds;
    if (share > _settings.slowerThan && _scale > _settings.minScale && _sinceChange >= _settings.settleSeconds) {
        // A try upwards that made things slow again: wait longer before the next one.
        if (_lastChangeWasUp && _sinceChange < _upWait * 2.0f) _upWait = std::min(_upWait * 2.0f, _settings.maxUpWaitSeconds);
        _scale = std::max(_scale * _settings.stepDown, _settings.minScale);
        Changed(false);
    } else if (share < _settings.fasterThan && _scale < _settings.maxScale && _sinceChange >= _upWait) {
        _scale = std::min(_scale / _settings.stepDown, _settings.maxScale);
        Changed(true);
    }
    return _scale;
}

}  // namespace engine
