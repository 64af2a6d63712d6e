#pragma once
// A host around the host that runs the game (headless or a window): it adds the bot's pointer
// events to the frame's input when a bot plays, and ends the loop once the run has seen as many
// level ends as it was asked for. Everything else is the inner host's.
#include <cstdint>
#include <optional>
#include <vector>

#include "Autoplay/LevelEndCounter.h"
#include "engine/host/IHost.h"

namespace Autoplay {

class Autoplayer;

class AutoplayHost : public engine::IHost {
public:
    // `bot` may be null (the input is the inner host's alone); `levels` none for no limit.
    AutoplayHost(engine::IHost& inner, Autoplayer* bot, std::optional<std::int64_t> levels) : _inner(inner), _bot(bot), _levels(levels) {}

    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override { return _inner.FrameTime(frame); }
    bool EndFrame() override;

    const LevelEndCounter& LevelEnds() const { return _levelEnds; }
    // Whether the run stopped because the level ends asked for were reached.
    bool ReachedLevels() const { return _levels && _levelEnds.Ends() >= *_levels; }

private:
    engine::IHost& _inner;
    Autoplayer* _bot;
    std::optional<std::int64_t> _levels;
    LevelEndCounter _levelEnds;
};

}  // namespace Autoplay
