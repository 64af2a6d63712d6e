#pragma once
// A player of its own: before every frame it looks at the scene and moves a finger on the screen
// as a person would, through the same pointer events that a window or a script feeds. It
// presses, drags the aim point over a few frames to where the planner wants the dash to go, and
// lifts; once a level is over it presses the button that leads on. It reads only the scene, so
// the same run plays the same way every time.
#include <cstdint>
#include <optional>
#include <vector>

#include "Autoplay/CloseCalls.h"
#include "Autoplay/Finger.h"
#include "Autoplay/Intent.h"
#include "Autoplay/LevelMap.h"
#include "Autoplay/Observation.h"
#include "Autoplay/SceneIndex.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Engine;
}

namespace Autoplay {

class Autoplayer : public engine::EngineSystem {
public:
    // A pointer of its own, beside a window's mouse (0) and touches (1 on).
    static constexpr int POINTER_ID = 64;
    // The most a finger moves from one frame to the next, in pixels: a quick swipe, and twice
    // that when a bullet is close.
    static constexpr float STEP_PIXELS = 36.0f;
    static constexpr float URGENT_STEP_PIXELS = 72.0f;
    // Near enough to the aimed place to let go, in world units.
    static constexpr float AIM_TOLERANCE = 0.2f;
    // Frames between a release and the next press: the aim point returns to rest meanwhile.
    static constexpr int FRAMES_AFTER_RELEASE = 3;
    // How long a tap holds the button down, in frames.
    static constexpr int TAP_FRAMES = 2;
    // A button press that did not take the game on within this many seconds (real time) is made
    // again. Times are in seconds, not frames, so that the bot plays alike at every frame rate.
    static constexpr float SECONDS_BEFORE_TAPPING_AGAIN = 5.0f;
    // A level played again after a loss starts this much later (real seconds) per retry, in a
    // round of this many retries.
    static constexpr float RETRY_HOLD_OFF = 0.4f;
    static constexpr int RETRY_PATTERN = 5;

    explicit Autoplayer(engine::Engine& engine) : _engine(engine), _finger(POINTER_ID) {}

    // The bot's pointer events for the coming frame, appended to `events`.
    void Feed(std::vector<engine::PointerEvent>& events);
    void OnSceneChanged() override;
    // Whether the map of the level now played has been made (at the first look with a player).
    bool HasMap() const { return _mapBuilt; }

private:
    void EnsureMap(const Observation& seen);
    // Gives each enemy its velocity since the last look.
    void TrackEnemies(Observation& seen);
    // Remembers where the aim point rests, and tells the look.
    void NoteAimRest(Observation& seen);
    void Begin(const Observation& seen, const Intent& intent, std::vector<engine::PointerEvent>& events);
    void Steer(const Observation& seen, std::vector<engine::PointerEvent>& events);
    void Release(std::vector<engine::PointerEvent>& events);
    // Whether the invincibility timer of the last release has run out.
    bool WindowTimerOver() const;
    // Where the aim point should be, in the frame drags move it in.
    static engine::Vec3 AimLocal(const Observation& seen, engine::Vec3 world);
    // A place to press on the game itself (no element of the interface under it), from which a
    // drag of `drag` pixels stays on the screen.
    bool FindPressPoint(const Observation& seen, engine::Vec2 drag, engine::Vec2& at) const;

    engine::Engine& _engine;
    SceneIndex _index;
    LevelMap _map;
    bool _mapBuilt = false;
    Finger _finger;
    CloseCalls _closeCalls;
    Intent _committed;
    int _pause = 0;                   // frames to wait before anything else
    int _tapFrames = 0;               // frames until a tap lifts
    float _sinceTap = -1.0f;          // real seconds since the button press of this scene; below 0: none yet
    std::int64_t _releaseFrame = -1;  // the frame the last release went to
    double _releaseTime = -1e9;       // game time of that frame, once it has run; infinite until then
    int _stuckFrames = 0;             // looks in a row at which the aim point came no nearer
    float _nearest = 0.0f;            // the aim point's least distance from where it should be, this gesture
    engine::Vec3 _steeredTo;          // where it should be, as the last look had it
    bool _dragged = false;            // the last look moved the finger
    Observation _seen;                // this frame's look; a member so that its lists keep their storage
    std::vector<EnemyView> _lastEnemies;
    std::optional<engine::Vec3> _aimRest;  // the aim point's place at rest, in its parent's frame
    bool _lostLast = false;                // the level of this scene ended without the player
    int _retries = 0;                      // losses in a row of the level now played
    float _holdOff = 0.0f;                 // real seconds before the first move in this scene
};

}  // namespace Autoplay
