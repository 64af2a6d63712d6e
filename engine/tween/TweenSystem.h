#pragma once
// Runs the tweens and sequences of an engine, once a frame, after the frame's routines.
//
// Records live in a deque whose slots are reused; a handle (TweenId) names a slot and its
// generation, so a handle kept after its tween ended is merely inactive. Playing a frame makes no
// heap allocation: records, step lists and callbacks are made when a tween is built.
//
// A tween made during a frame starts in the next frame's update: it reads its start value then
// and reaches its end `duration` seconds of game time after the frame that made it, as a routine
// waiting that long would.
//
// Per engine: the systems a handle is looked up among are those of the current engine context
// (engine/core/EngineContext.h). Their serial numbers are given process-wide, so that a handle
// kept from one engine never names a tween of another.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Engine;
class Object;

class TweenSystem : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Tweens;
    // The engine's tween system, added on first use.
    static TweenSystem& Of(Engine& engine);
    // The live system of the current engine that made `id`; null when it is gone.
    static TweenSystem* FromId(TweenId id);

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Building (the Tweens functions call these): a value of `target` through its accessor, or
    // one that the getter and setter reach (either may be empty).
    TweenId CreateTween(Object& target, const TweenAccessor& accessor, TweenValue to, float duration);
    TweenId CreateTween(int components, TweenValue to, float duration, std::function<TweenValue()> getter,
                        std::function<void(const TweenValue&)> setter);
    TweenId CreateSequence();
    // Null when the tween has ended or was killed.
    TweenRecord* Find(TweenId id);

    // False, with a warning, when the step can't be added (see Sequence::Append).
    bool Append(TweenId sequence, TweenId tween);
    bool AppendCallback(TweenId sequence, std::function<void()> callback);
    bool AppendInterval(TweenId sequence, float seconds);

    // Plays `loops` times (-1: without end; a step of a sequence plays at least once, not endlessly).
    void SetLoops(TweenId id, int loops, LoopType type);

    // Ends the tween where it is: no completion callback.
    void Kill(TweenId id);
    // Ends the tween at its end value (a sequence: the rest of its current loop), with callbacks.
    void Complete(TweenId id);
    // Kills every tween, or those whose target or link is `object` (sequences with such a step).
    int KillAll();
    int KillTweensOf(const Object& object);
    // Tweens and sequences still running, steps of sequences included.
    std::size_t ActiveCount() const { return _liveCount; }

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    // The old scene's objects are gone, and with them what the tweens' callbacks would reach.
    void OnSceneChanged() override { KillAll(); }

private:
    std::uint32_t Allocate();
    void Free(std::uint32_t index);
    TweenId IdOf(std::uint32_t index) const;
    TweenId AddTween(int components, TweenValue to, float duration);
    bool TargetsAlive(const TweenRecord& record) const;
    bool Mentions(const TweenRecord& record, const Object& object) const;
    int KillWhere(const std::function<bool(const TweenRecord&)>& matches);

    void Begin(TweenRecord& tween);
    void Apply(TweenRecord& tween, float progress, bool backwards);
    double Play(TweenRecord& tween, double deltaTime);
    double PlaySequence(TweenRecord& sequence, double deltaTime);
    void Rewind(TweenRecord& sequence);
    void CompleteSequence(TweenRecord& sequence);
    void Step(std::uint32_t index, float deltaTime, float unscaledDeltaTime);

    void End(TweenRecord& record);
    void Finish(TweenRecord& record);
    void Invoke(const std::function<void()>& callback);

    std::deque<TweenRecord> _records;  // [0] is never used; a deque keeps records in place as it grows
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _running;  // tweens and sequences on their own, in the order made
    std::size_t _liveCount = 0;
    std::uint32_t _serial;
    std::vector<TweenSystem*>& _siblings;  // the live systems of the context it was made in, itself among them

    // The live tween systems of one engine context.
    struct Systems {
        std::vector<TweenSystem*> live;
    };
    static inline std::atomic<std::uint32_t> _lastSerial{0};
};

}  // namespace engine
