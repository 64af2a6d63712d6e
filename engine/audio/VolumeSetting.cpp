/*
 * Turns the volume setting into JSON text for the settings store and back, checking the stored
 * text fully before any of it is used, so that a damaged entry costs the player a warning and not
 * an exception.
 */
#include "engine/audio/VolumeSetting.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace engine {

VolumeSetting VolumeSetting::Read(const SettingsStore& store) {
    VolumeSetting setting;
    if (!store.HasKey(KEY)) return setting;
    const std::string text = store.GetString(KEY);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The order matters: text that does not parse gives a discarded value, which is no object, and
    // `contains` must come before each [] because a const object may not be indexed by an absent
    // key.
    const bool valid = json.is_object() && json.contains("level") && json["level"].is_number() && json.contains("muted") &&
                       json["muted"].is_boolean() && std::isfinite(json["level"].get<double>());
    if (!valid) {
        Log::Warning(std::string("The stored ") + KEY + " setting is not a volume (" + text + "); using full volume");
        return setting;
    }
    setting.level = std::clamp(json["level"].get<float>(), 0.0f, 1.0f);
    setting.muted = json["muted"].get<bool>();
    return setting;
}

void VolumeSetting::Write(SettingsStore& store) const { store.SetString(KEY, ToText()); }

std::string VolumeSetting::ToText() const {
    nlohmann::json json;
    // Thousandths: the file reads 0.8, not the float's 0.800000011920929.
    json["level"] = std::round(static_cast<double>(level) * 1000.0) / 1000.0;
    json["muted"] = muted;
    return json.dump();
}

}  // namespace engine
