#pragma once
// The game's sounds by name: the scene singleton that holds the authored clips, renders them when
// it is created, and plays one in a single call from anywhere, `SoundBank::Play("bulletFired")`.
// The clips' asset names are the sounds' names (SoundNames.h).
#include <set>
#include <string>
#include <vector>

#include "Support/MonoSingleton.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Audio {

class SoundBank : public Support::MonoSingleton<SoundBank> {
public:
    static void DeclareFields(engine::FieldDeclarer<SoundBank>& fields) { fields.Add("sounds", &SoundBank::sounds); }

    // Plays the named sound of the scene's bank. False when the scene has no bank, the bank has no
    // such sound (a warning, once per name) or the mixer dropped it.
    static bool Play(const std::string& name);
    // The pause menu's call: true while it is open. The game's sounds hold and are silent; the
    // interface's sounds (its buttons) play on.
    static void SetPaused(bool paused);

    bool PlaySound(const std::string& name);
    // Null when the bank has no sound of that name.
    const engine::SoundClip* Find(const std::string& name) const;

protected:
    void OnCreate() override;

private:
    std::vector<engine::AssetRef<engine::SoundClip>> sounds;
    std::set<std::string> _warnedNames;
};

}  // namespace Ingame::Audio
