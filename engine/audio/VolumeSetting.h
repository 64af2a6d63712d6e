#pragma once
// The player's sound volume, 0 to 1, and whether sound is muted, kept in the settings store under
// a key of its own as a small JSON object: {"level":0.8,"muted":false}.
#include <string>

namespace engine {

class SettingsStore;

struct VolumeSetting {
    static constexpr const char* KEY = "audioVolume";

    float level = 1.0f;  // 0 to 1
    bool muted = false;

    // The gain the mixer's output gets.
    float Gain() const { return muted ? 0.0f : level; }

    // The stored setting; the defaults when there is none. A value that isn't a setting gives the
    // defaults with a warning; a level outside 0 to 1 is brought within it.
    static VolumeSetting Read(const SettingsStore& store);
    // Into the store's memory; SettingsStore::Save puts it on disk.
    void Write(SettingsStore& store) const;
    std::string ToText() const;
};

}  // namespace engine
