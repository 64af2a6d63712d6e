#include "Autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Autoplay/Observation.h"
#include "Autoplay/Observer.h"
#include "Autoplay/Planner.h"
#include "Ingame/PlayerStatsController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Autoplay {

namespace {

// A press on the screen's edge is not a place a thumb rests.
constexpr float SCREEN_MARGIN = 0.08f;
// A drag that leaves the aim point farther than this share of its nearest so far made no progress.
constexpr float PROGRESS_SHARE = 0.9f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// How far the aim point moves for a pixel of the finger's movement in the coming frame.
float AimPerPixel(const Observation& seen) { return seen.aim.sensitivity * seen.realFrameTime * seen.dragUnitsPerPixel; }

}  // namespace

void Autoplayer::OnSceneChanged() {
    _index.Clear();
    _map = LevelMap();
    _mapBuilt = false;
    _lastEnemies.clear();
    _aimRest.reset();
    _finger.Forget();
    _closeCalls.Forget();
    _committed = Intent();
    _pause = 0;
    _tapFrames = 0;
    _sinceTap = -1.0f;
    _stuckFrames = 0;
    // The same level again after a loss: set off a little later each time, so that the retry is
    // not the lost game once more, move for move (nothing in a level is random but bounces).
    _retries = _lostLast ? _retries + 1 : 0;
    _lostLast = false;
    _holdOff = RETRY_HOLD_OFF * static_cast<float>(_retries % RETRY_PATTERN);
}

void Autoplayer::EnsureMap(const Observation& seen) {
    if (_mapBuilt || !seen.player.present || seen.levelEnded) return;
    _map.Build(_engine, _index, seen);
    _mapBuilt = true;
}

void Autoplayer::TrackEnemies(Observation& seen) {
    const float elapsed = engine::Time::DeltaTime();
    for (EnemyView& enemy : seen.enemies) {
        for (const EnemyView& before : _lastEnemies) {
            if (before.id == enemy.id && elapsed > 0.0f) enemy.velocity = (enemy.position - before.position) * (1.0f / elapsed);
        }
    }
    _lastEnemies = seen.enemies;
}

void Autoplayer::NoteAimRest(Observation& seen) {
    // Back at rest a frame after a release; before the pause after one is over it may not be yet.
    if (seen.aim.present && !_finger.IsDown() && _pause == 0 && _tapFrames == 0) _aimRest = seen.aim.local;
    if (_aimRest && seen.aim.parent != nullptr) {
        seen.aim.restKnown = true;
        seen.aim.rest = seen.aim.parent->TransformPoint(*_aimRest);
    }
}

void Autoplayer::Feed(std::vector<engine::PointerEvent>& events) {
    _index.Refresh(_engine);
    Observer::Observe(_index, _seen);
    Observation& seen = _seen;
    TrackEnemies(seen);
    NoteAimRest(seen);
    EnsureMap(seen);
    _closeCalls.Look(seen);
    if (engine::Time::FrameCount() == _releaseFrame) _releaseTime = engine::Time::TimeSinceStart();
    const float real = engine::Time::UnscaledDeltaTime();
    if (_sinceTap >= 0.0f) _sinceTap += real;
    if (_tapFrames > 0) {
        if (--_tapFrames == 0) _finger.Lift(events);
        return;
    }
    if (seen.levelEnded && !_finger.IsDown()) _lostLast = !seen.player.present;
    if (_pause > 0) {
        --_pause;
        return;
    }
    if (_holdOff > 0.0f && !seen.levelEnded) {
        _holdOff -= real;
        return;
    }
    if (_finger.IsDown()) {
        Steer(seen, events);
        return;
    }
    const Intent intent = Planner::Plan(seen, _map);
    switch (intent.kind) {
        case Intent::Kind::Wait: break;
        case Intent::Kind::Dash: Begin(seen, intent, events); break;
        case Intent::Kind::Tap:
            // One press per scene takes the game on; pressing twice would skip a level.
            if (_sinceTap >= 0.0f && _sinceTap < SECONDS_BEFORE_TAPPING_AGAIN) break;
            _finger.Press(intent.screenPoint, events);
            _tapFrames = TAP_FRAMES;
            _sinceTap = 0.0f;
            break;
    }
}

bool Autoplayer::WindowTimerOver() const {
    constexpr double WINDOW = Ingame::PlayerStatsController::TIME_AFTER_DASH_WHEN_PLAYER_IS_INVINCIBLE;
    // A little more, so that a timer due at exactly this time counts as still running.
    constexpr double MARGIN = 1e-3;
    return engine::Time::TimeSinceStart() >= _releaseTime + WINDOW + MARGIN;
}

engine::Vec3 Autoplayer::AimLocal(const Observation& seen, engine::Vec3 world) {
    if (seen.aim.parent == nullptr) return world;
    return seen.aim.parent->InverseTransformPoint(world);
}

bool Autoplayer::FindPressPoint(const Observation& seen, engine::Vec2 drag, engine::Vec2& at) const {
    const engine::Vec2 size = seen.screenSize;
    // Centred on the drag, a little below the middle, where a thumb holds a phone.
    const engine::Vec2 wanted{size.x * 0.5f - drag.x * 0.5f, size.y * 0.45f - drag.y * 0.5f};
    bool found = false;
    float bestDistance = 0.0f;
    constexpr int STEPS = 9;
    for (int row = 0; row <= STEPS; ++row) {
        for (int column = 0; column <= STEPS; ++column) {
            const float u = SCREEN_MARGIN + (1.0f - 2.0f * SCREEN_MARGIN) * static_cast<float>(column) / STEPS;
            const float v = SCREEN_MARGIN + (1.0f - 2.0f * SCREEN_MARGIN) * static_cast<float>(row) / STEPS;
            const engine::Vec2 point{size.x * u, size.y * v};
            const engine::Vec2 end = point + drag;
            if (end.x < 0.0f || end.y < 0.0f || end.x > size.x || end.y > size.y) continue;
            const float distance = engine::Vec2::Distance(point, wanted);
            if (found && distance >= bestDistance) continue;
            if (_index.ElementAt(point) != nullptr) continue;
            at = point;
            bestDistance = distance;
            found = true;
        }
    }
    return found;
}

void Autoplayer::Begin(const Observation& seen, const Intent& intent, std::vector<engine::PointerEvent>& events) {
    const float pixelsPerUnit = AimPerPixel(seen);
    if (!(pixelsPerUnit > 0.0f)) return;  // a drag can't move the aim point
    const engine::Vec2 drag = Flat(AimLocal(seen, intent.aimPoint) - seen.aim.local) * (1.0f / pixelsPerUnit);
    engine::Vec2 at;
    if (!FindPressPoint(seen, drag, at)) return;
    _finger.Press(at, events);
    _committed = intent;
    _stuckFrames = 0;
    _nearest = std::numeric_limits<float>::infinity();
    _steeredTo = intent.aimPoint;
    _dragged = false;
}

void Autoplayer::Release(std::vector<engine::PointerEvent>& events) {
    _finger.Lift(events);
    if (_committed.goal == Intent::Goal::Path) _map.hops.NoteHop(_committed.place);
    // The dash (and the charge's window) begins in the coming frame; its time is read once there.
    _releaseFrame = engine::Time::FrameCount() + 1;
    _releaseTime = std::numeric_limits<double>::infinity();
    _pause = FRAMES_AFTER_RELEASE;
    _committed = Intent();
}

void Autoplayer::Steer(const Observation& seen, std::vector<engine::PointerEvent>& events) {
    if (!seen.player.present || seen.levelEnded || !seen.aim.present) {
        Release(events);
        return;
    }
    // Keep to the move under way unless something more pressing has come up.
    const Intent fresh = Planner::Plan(seen, _map);
    // A defence lasts while the threat does.
    const bool threatOver = _committed.Urgent() && fresh.threatTime >= Planner::DEFEND_HORIZON;
    const std::optional<Intent> renewed = threatOver ? std::nullopt : Planner::Renew(_committed, seen, _map);
    if (fresh.kind == Intent::Kind::Dash && (!renewed || fresh.goal > _committed.goal)) {
        _committed = fresh;
    } else if (renewed) {
        _committed = *renewed;
    } else {
        // Nothing worth a dash now: the finger rests where it is, however long, since a lift
        // would dash to an aim meant for a move that no longer holds.
        return;
    }

    const engine::Vec2 remaining = Flat(AimLocal(seen, _committed.aimPoint) - seen.aim.local);
    // An obstacle in front of the aim point holds it back (the aim stays on this side of it):
    // when the drags stop bringing it nearer, this is as far as it goes. Only a drag can bring
    // it nearer, and only to the place aimed at now: another place starts the count again.
    const float left = remaining.Magnitude();
    if (engine::Vec3::Distance(_committed.aimPoint, _steeredTo) > AIM_TOLERANCE) {
        _nearest = std::numeric_limits<float>::infinity();
        _stuckFrames = 0;
    }
    _steeredTo = _committed.aimPoint;
    if (_dragged) _stuckFrames = left > _nearest * PROGRESS_SHARE ? _stuckFrames + 1 : 0;
    _nearest = std::min(_nearest, left);
    _dragged = false;
    const float gameFrame = seen.realFrameTime * seen.timeScale;
    // Lifted now, the dash starts after the next frame's physics step: the bullet must not
    // arrive before that.
    const bool threatClose = fresh.threatTime < 3.0f * gameFrame + 0.04f;
    // A defence lifts when the bullet is about to arrive, so that the dash's invincibility meets
    // it; any other move as soon as the aim is there.
    const bool aimed = left < AIM_TOLERANCE || _stuckFrames >= 2;
    // The invincibility after a dash ends with the first pending window: the last dash's timer,
    // still running, would close the window of an attack lifted now, even in the frame the attack
    // begins; so too of a move along the way under fire. Its timer has run out once its time has
    // passed by the end of a frame.
    const bool needsWindow =
        _committed.goal == Intent::Goal::Attack || (_committed.goal == Intent::Goal::Path && Planner::EnemiesFight(seen));
    const bool windowClear = !needsWindow || WindowTimerOver();
    if (threatClose || (aimed && windowClear && !_committed.Urgent())) {
        Release(events);
        return;
    }
    if (aimed) return;  // the finger holds still, ready
    const float pixelsPerUnit = AimPerPixel(seen);
    if (!(pixelsPerUnit > 0.0f)) {
        Release(events);
        return;
    }
    engine::Vec2 step = remaining * (1.0f / pixelsPerUnit);
    const float limit = _committed.Urgent() ? URGENT_STEP_PIXELS : STEP_PIXELS;
    if (step.Magnitude() > limit) step = step * (limit / step.Magnitude());
    _dragged = _finger.MoveBy(step, seen.screenSize, events) != engine::Vec2();
}

}  // namespace Autoplay
