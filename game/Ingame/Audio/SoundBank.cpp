/*
 * Plays clips by name from a list, through a single shared instance. Creation prepares the listed
 * clips; the static calls then find the instance and do nothing when there is none.
 */
#include "Ingame/Audio/SoundBank.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Ingame::Audio {

void SoundBank::OnCreate() {
    // Runs first, since the test below relies on the base class having marked a surplus bank.
    MonoSingleton<SoundBank>::OnCreate();
    if (IsMarkedForDestruction()) return;  // a second bank: the first one plays
    engine::AudioSystem& audio = engine::AudioSystem::Of(GetEngine());
    for (const auto& sound : sounds) {
        if (const engine::SoundClip* clip = sound.Get()) audio.Prepare(*clip);
    }
}

bool SoundBank::Play(const std::string& name) {
    SoundBank* bank = Instance();
    return bank != nullptr && bank->PlaySound(name);
}

void SoundBank::SetPaused(bool paused) {
    if (SoundBank* bank = Instance()) engine::AudioSystem::Of(bank->GetEngine()).SetGamePaused(paused);
}

const engine::SoundClip* SoundBank::Find(const std::string& name) const {
    for (const auto& sound : sounds) {
        // Empty slots are skipped, and if two clips share a name the earlier one wins.
        if (const engine::SoundClip* clip = sound.Get(); clip != nullptr && clip->Name() == name) return clip;
    }
    return nullptr;
}

bool SoundBank::PlaySound(const std::string& name) {
    const engine::SoundClip* clip = Find(name);
    if (clip == nullptr) {
        // The insertion succeeds only the first time, so a missing name requested repeatedly is
        // logged once per bank.
        if (_warnedNames.insert(name).second) engine::Log::Warning("The sound bank has no sound named " + name);
        return false;
    }
    return engine::AudioSystem::Of(GetEngine()).Play(*clip);
}

}  // namespace Ingame::Audio
