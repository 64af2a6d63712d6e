/*
 * Plays tweens and sequences frame by frame, addressing their records by index. Creating one takes
 * a slot and puts its index in _running; Advance walks that list once per frame and hands what is
 * due to Step, which reads the start value on the first turn and then goes through Play or
 * PlaySequence. Both return a negative number while there is more to play, or else the time left
 * over, which passes to a sequence's next step. Ending only marks a record, so callbacks may kill
 * or complete tweens at any point; Advance alone starts the freeing of slots.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

bool Gone(const Ref<Object>& ref) {
    const Object* object = ref.Get();
    // An object marked for destruction counts as gone: the game has let it go.
    return !object || object->IsMarkedForDestruction();
}

// The end of the last loop: a yoyo with an even number of loops ends where it began.
bool EndsBackwards(const TweenRecord& tween) { return tween.loopType == LoopType::Yoyo && tween.loops > 1 && tween.loops % 2 == 0; }

}  // namespace

TweenSystem& TweenSystem::Of(Engine& engine) { return engine.GetOrAddSystem<TweenSystem>(); }

// Searches the systems of the current engine context by serial number. A default id has system 0
// and names none. An id whose system has been destroyed finds nothing either, because the
// destructor takes the system off this list.
TweenSystem* TweenSystem::FromId(TweenId id) {
    if (id.system == 0) return nullptr;
    for (TweenSystem* system : EngineContext::Current().State<Systems>().live) {
        if (system->_serial == id.system) return system;
    }
    return nullptr;
}

// fetch_add returns the value before the addition, so + 1 gives the number just stored. The atomic
// step keeps systems made on different threads from sharing a serial; relaxed order is enough
// because only uniqueness matters.
TweenSystem::TweenSystem()
    : _serial(_lastSerial.fetch_add(1, std::memory_order_relaxed) + 1), _siblings(EngineContext::Current().State<Systems>().live) {
    // The placeholder also lets a record's owner use 0 for "not a step of a sequence".
    _records.emplace_back();  // index 0 names nothing
    _siblings.push_back(this);
}

// From the list it joined, whichever engine is current now.
TweenSystem::~TweenSystem() { std::erase(_siblings, this); }

// Takes the slot freed last, or grows the list. A reused slot was reset by Free except for its
// generation. PlaySequence and others hold references to records while callbacks run, and a
// callback may create tweens, so growing _records must not move the records already in it.
std::uint32_t TweenSystem::Allocate() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    TweenRecord& record = _records[index];
    record.live = true;
    // Advance skips a record whose createdFrame is the current frame, which holds its start back
    // to a later one.
    record.createdFrame = Time::FrameCount();
    ++_liveCount;
    return index;
}

// Resets an ended record and gives its slot back, together with the tweens a sequence holds. End
// must have run first, since that is what moves the generation on, and the index must no longer be
// due a visit in _running, or the slot would be freed twice.
void TweenSystem::Free(std::uint32_t index) {
    TweenRecord& record = _records[index];
    if (record.isSequence) {
        for (const SequenceStep& step : record.steps) {
            if (step.kind != SequenceStep::Kind::Tween) continue;
            TweenRecord& tween = _records[step.tween];
            // A step still in the list is freed when the list reaches it, so that it is freed once.
            if (tween.listed) {
                // With the owner cleared, Advance frees the tween itself. Example: _running is [1,
                // 2], 1 a sequence holding tween 2, and the sequence is killed before the next
                // Advance. Freeing 1 clears the owner of 2, and the next turn of the loop finds 2
                // dead and without an owner and frees it.
                tween.owner = 0;
            } else {
                Free(step.tween);
            }
        }
    }
    // The generation must survive the reset. If a tween of generation 1 ended (now 2) and the slot
    // went back to 1, the old handle would match the next tween placed there.
    const std::uint32_t generation = record.generation;
    record = TweenRecord{};
    record.generation = generation;
    _free.push_back(index);
}

TweenId TweenSystem::IdOf(std::uint32_t index) const { return {index, _records[index].generation, _serial}; }

// Null for a default id, an id of another system, or a tween that has ended. The generation check
// matters once the slot is in use again: live is then true, but for a different tween.
TweenRecord* TweenSystem::Find(TweenId id) {
    if (id.system != _serial || id.index == 0 || id.index >= _records.size()) return nullptr;
    TweenRecord& record = _records[id.index];
    return record.live && record.generation == id.generation ? &record : nullptr;
}

// Shared by both CreateTween functions. The clamp keeps Apply's loop within the four floats of a
// value. A negative, infinite or NaN duration becomes 0, which Play completes on the first turn.
TweenId TweenSystem::AddTween(int components, TweenValue to, float duration) {
    const std::uint32_t index = Allocate();
    TweenRecord& tween = _records[index];
    tween.components = std::clamp(components, 1, 4);
    tween.to = to;
    tween.duration = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
    tween.listed = true;
    _running.push_back(index);
    return IdOf(index);
}

// Keeps the address of the accessor, so it must outlive the tween; TweenAccessor::For returns a
// static one. The start value is not read here but in Begin, when the tween starts to play.
TweenId TweenSystem::CreateTween(Object& target, const TweenAccessor& accessor, TweenValue to, float duration) {
    const TweenId id = AddTween(accessor.components, to, duration);
    TweenRecord& tween = _records[id.index];
    tween.accessor = &accessor;
    tween.targetObject = &target;
    return id;
}

TweenId TweenSystem::CreateTween(int components, TweenValue to, float duration, std::function<TweenValue()> getter,
                                 std::function<void(const TweenValue&)> setter) {
    const TweenId id = AddTween(components, to, duration);
    TweenRecord& tween = _records[id.index];
    tween.getter = std::move(getter);
    tween.setter = std::move(setter);
    return id;
}

TweenId TweenSystem::CreateSequence() {
    const std::uint32_t index = Allocate();
    TweenRecord& sequence = _records[index];
    sequence.isSequence = true;
    sequence.ease = Ease::Linear;
    sequence.listed = true;
    _running.push_back(index);
    return IdOf(index);
}

// Makes a tween a step of a sequence, or warns with the first reason found and changes nothing.
// The tween's index stays in _running until the next Advance sees its owner and drops it from the
// list.
bool TweenSystem::Append(TweenId sequenceId, TweenId tweenId) {
    TweenRecord* sequence = Find(sequenceId);
    TweenRecord* tween = Find(tweenId);
    const char* problem = nullptr;
    if (!sequence || !sequence->isSequence) {
        problem = "the sequence has ended";
    } else if (sequence->started) {
        problem = "the sequence has started to play";
    } else if (!tween || tween->isSequence) {
        problem = "the tween has ended or is a sequence";
    } else if (tween->owner != 0) {
        problem = "the tween is already a step of a sequence";
    } else if (tween->started) {
        problem = "the tween has started to play on its own";
    }
    if (problem) {
        Log::Warning(std::string("A tween can't be appended to the sequence: ") + problem);
        return false;
    }
    tween->owner = sequenceId.index;
    sequence->steps.push_back({SequenceStep::Kind::Tween, tweenId.index, 0.0f, {}});
    // Passes the tween's own settings back in for the side effects: an endless tween is cut to one
    // loop and the sequence's total is summed again. The owner and the step must be in place
    // first, because SetLoops returns early without an owner and sums the steps it finds.
    SetLoops(tweenId, tween->loops, tween->loopType);
    return true;
}

// Any negative count is stored as -1. A count of 0 is stored as it is but plays once, since the
// places that use it take at least 1.
void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
    TweenRecord* tween = Find(id);
    if (!tween) return;
    tween->loops = loops < 0 ? -1 : loops;
    tween->loopType = type;
    if (tween->owner == 0) return;
    if (tween->loops < 0) {
        // It would hold its sequence at this step for ever.
        Log::Warning("An endless tween can't be a step of a sequence: it plays once there");
        tween->loops = 1;
    }
    // The sequence's length follows its steps' loops, whenever they are set.
    TweenRecord& sequence = _records[tween->owner];
    // Summed from nothing, so repeated calls don't add a step twice. Example: a 2 second tween
    // with 3 loops and a 1 second interval give 2 * 3 + 1 = 7 seconds.
    sequence.totalDuration = 0.0f;
    for (const SequenceStep& step : sequence.steps) {
        if (step.kind == SequenceStep::Kind::Interval) sequence.totalDuration += step.duration;
        if (step.kind != SequenceStep::Kind::Tween) continue;
        const TweenRecord& member = _records[step.tween];
        sequence.totalDuration += member.duration * static_cast<float>(std::max(member.loops, 1));
    }
}

// Steps can't be added once the sequence has started: PlaySequence and CompleteSequence keep a
// reference into the steps while callbacks run, and a growing vector would invalidate it.
bool TweenSystem::AppendCallback(TweenId sequenceId, std::function<void()> callback) {
    TweenRecord* sequence = Find(sequenceId);
    if (!sequence || !sequence->isSequence || sequence->started) {
        Log::Warning("A callback can't be appended: the sequence has ended or started to play");
        return false;
    }
    sequence->steps.push_back({SequenceStep::Kind::Callback, 0, 0.0f, std::move(callback)});
    return true;
}

bool TweenSystem::AppendInterval(TweenId sequenceId, float seconds) {
    TweenRecord* sequence = Find(sequenceId);
    if (!sequence || !sequence->isSequence || sequence->started) {
        Log::Warning("An interval can't be appended: the sequence has ended or started to play");
        return false;
    }
    // A negative, infinite or NaN pause becomes 0 and passes without waiting.
    const float duration = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    sequence->steps.push_back({SequenceStep::Kind::Interval, 0, duration, {}});
    sequence->totalDuration += duration;
    return true;
}

// For a sequence this looks only at its own link; the targets of its steps are checked when they
// are reached. A getter/setter tween without a link always counts as alive.
bool TweenSystem::TargetsAlive(const TweenRecord& record) const {
    return !(record.accessor && Gone(record.targetObject)) && !(record.hasLink && Gone(record.link));
}

// True for a sequence if one of its steps works on the object or is linked to it. The recursion
// goes one level deep, since Append refuses sequences as steps.
bool TweenSystem::Mentions(const TweenRecord& record, const Object& object) const {
    const ObjectHandle handle = object.Handle();
    if ((record.accessor && record.targetObject.Handle() == handle) || (record.hasLink && record.link.Handle() == handle)) return true;
    for (const SequenceStep& step : record.steps) {
        if (step.kind == SequenceStep::Kind::Tween && Mentions(_records[step.tween], object)) return true;
    }
    return false;
}

// Reads the start value as late as possible, so that a step sets out from where the steps before
// it left the target. The target must be alive, as it is dereferenced unchecked. Callers run this
// once per tween; later loops reuse the same start value.
void TweenSystem::Begin(TweenRecord& tween) {
    tween.started = true;
    if (tween.accessor) {
        tween.from = tween.accessor->get(*tween.targetObject.Get());
    } else {
        tween.from = tween.getter ? tween.getter() : TweenValue{};
    }
}

// Writes the value for a played fraction of one loop. As in Begin, callers check the target first.
// Backwards at progress 0.25, the curve is read at 0.75.
void TweenSystem::Apply(TweenRecord& tween, float progress, bool backwards) {
    // Backwards plays time in reverse, so the curve is mirrored too. The two ends are exact.
    const float forward = backwards ? 1.0f - progress : progress;
    TweenValue value;
    if (forward >= 1.0f) {
        value = tween.to;
    } else if (forward <= 0.0f) {
        value = tween.from;
    } else {
        const float t = Easing::Evaluate(tween.ease, forward);
        // From 2 to 10 with t = 0.25 this gives 2 + 8 * 0.25 = 4. The back curves give a t outside
        // 0..1, which carries the value past an end.
        for (int i = 0; i < tween.components; ++i) value.v[i] = tween.from.v[i] + (tween.to.v[i] - tween.from.v[i]) * t;
    }
    if (tween.accessor) {
        tween.accessor->set(*tween.targetObject.Get(), value);
    } else if (tween.setter) {
        tween.setter(value);
    }
}

// Moves a tween on by deltaTime and writes its value. Returns -1 while it has more to play,
// otherwise the part of deltaTime it did not need.
double TweenSystem::Play(TweenRecord& tween, double deltaTime) {
    // Without a length there is nothing to divide by: the tween jumps to its end and uses no time,
    // whatever its loop count, endless included.
    if (tween.duration <= 0.0f) {
        Apply(tween, 1.0f, EndsBackwards(tween));
        return deltaTime;
    }
    const double duration = tween.duration;
    tween.elapsed += deltaTime;
    if (tween.elapsed >= duration) {
        // One long frame may pass several loops. Example: duration 2, 3 loops, elapsed 0.5 and a
        // frame of 4 give 4.5, so 2 loops have passed and the third stands at 0.5. A further frame
        // of 2 gives 2.5, which passes the 1 loop remaining and returns 0.5.
        const double passed = std::floor(tween.elapsed / duration);
        if (tween.loops >= 0) {
            const int remaining = std::max(tween.loops, 1) - tween.completedLoops;
            if (passed >= remaining) {
                tween.completedLoops += remaining;
                const double leftover = tween.elapsed - duration * remaining;
                tween.elapsed = duration;
                Apply(tween, 1.0f, EndsBackwards(tween));
                return std::max(leftover, 0.0);
            }
            // The cast can't overflow: passed is below remaining here, which is itself an int.
            tween.completedLoops += static_cast<int>(passed);
        } else {
            // Endless: only whether the loop runs backwards matters.
            tween.completedLoops = (tween.completedLoops + static_cast<int>(std::fmod(passed, 2.0))) % 2;
        }
        tween.elapsed = std::fmod(tween.elapsed, duration);
    }
    // Odd loops of a yoyo run backwards. Just at the turn elapsed is 0, and backwards that means
    // the end value, so the motion has no jump.
    const bool backwards = tween.loopType == LoopType::Yoyo && tween.completedLoops % 2 == 1;
    Apply(tween, static_cast<float>(tween.elapsed / duration), backwards);
    return -1.0;
}

// The targets of the tween steps must be alive, which PlaySequence checks before the call.
// Example: one step moves x from 0 to 5 and a later one from 5 to 9; the later puts back 5, then
// the earlier puts back 0.
void TweenSystem::Rewind(TweenRecord& sequence) {
    // Back to the start of the first loop: every step that has played puts its start value
    // back, the last step first, so that where two steps share a target the earlier one wins.
    for (std::size_t i = sequence.steps.size(); i-- > 0;) {
        const SequenceStep& step = sequence.steps[i];
        if (step.kind != SequenceStep::Kind::Tween) continue;
        TweenRecord& tween = _records[step.tween];
        tween.elapsed = 0.0;
        tween.completedLoops = 0;
        if (tween.started) Apply(tween, 0.0f, false);
    }
}

// Plays as many steps as fit into deltaTime. If a frame of 0.1 meets a tween with 0.04 to go and
// then an interval of 0.05, the step after them gets 0.01. Returns -1 when the sequence goes on or
// was ended on the way, otherwise the time left after its last loop.
double TweenSystem::PlaySequence(TweenRecord& sequence, double deltaTime) {
    double remaining = deltaTime;
    bool restarted = false;
    for (;;) {
        if (sequence.currentStep >= sequence.steps.size()) {
            // A loop of no length restarts once per frame rather than without end.
            if (restarted && sequence.totalDuration <= 0.0f) return -1.0;
            // The count is raised only when the loops are limited, so an endless sequence never
            // overflows it.
            if (sequence.loops >= 0 && ++sequence.completedLoops >= std::max(sequence.loops, 1)) return remaining;
            // Rewind writes to the targets of the steps, so they are checked before it puts back
            // the first value.
            for (const SequenceStep& step : sequence.steps) {
                if (step.kind == SequenceStep::Kind::Tween && !TargetsAlive(_records[step.tween])) {
                    End(sequence);
                    return -1.0;
                }
            }
            Rewind(sequence);
            sequence.currentStep = 0;
            sequence.stepEntered = false;
            sequence.stepElapsed = 0.0;
            restarted = true;
        }
        const SequenceStep& step = sequence.steps[sequence.currentStep];
        TweenRecord* tween = step.kind == SequenceStep::Kind::Tween ? &_records[step.tween] : nullptr;
        if (tween && !TargetsAlive(*tween)) {
            End(sequence);  // a step's target is gone: the whole sequence ends, quietly
            return -1.0;
        }
        if (!sequence.stepEntered) {
            // Set before the callbacks run: if one of them completes this sequence,
            // CompleteSequence finds the step entered and does not start it a second time.
            sequence.stepEntered = true;
            if (tween) {
                if (!tween->started) Begin(*tween);
                tween->elapsed = 0.0;
                tween->completedLoops = 0;
                Invoke(tween->onStart);
            } else if (step.kind == SequenceStep::Kind::Callback) {
                Invoke(step.callback);
            }
            // The callback may have killed or completed the sequence, and then no further step may
            // play.
            if (!sequence.live) return -1.0;
        }
        if (tween) {
            const double left = Play(*tween, remaining);
            if (left < 0.0) return -1.0;
            remaining = left;
            // On to the next step before the callback, which may complete this very sequence.
            ++sequence.currentStep;
            sequence.stepEntered = false;
            Invoke(tween->onComplete);
            if (!sequence.live) return -1.0;
            continue;
        } else if (step.kind == SequenceStep::Kind::Interval) {
            // With an interval of 0.5, 0.4 already waited and 0.25 to spend, the wait reaches 0.65
            // and the next step gets 0.15.
            sequence.stepElapsed += remaining;
            if (sequence.stepElapsed < step.duration) return -1.0;
            remaining = sequence.stepElapsed - step.duration;
            sequence.stepElapsed = 0.0;
        }
        ++sequence.currentStep;
        sequence.stepEntered = false;
    }
}

// Gives one listed tween or sequence its share of the frame. The targets are checked first because
// the start value is read from them. OnStart runs after that read, and the same frame's time is
// then played.
void TweenSystem::Step(std::uint32_t index, float deltaTime, float unscaledDeltaTime) {
    TweenRecord& record = _records[index];
    if (!TargetsAlive(record)) {
        End(record);
        return;
    }
    const float step = record.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!record.started) {
        if (record.isSequence) {
            record.started = true;
        } else {
            Begin(record);
        }
        Invoke(record.onStart);
        if (!record.live) return;
    }
    const double leftover = record.isSequence ? PlaySequence(record, step) : Play(record, step);
    if (record.live && leftover >= 0.0) Finish(record);
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    const std::int64_t frame = Time::FrameCount();
    // Compacts as it goes, keeping the order made; callbacks may add tweens meanwhile, which
    // wait at the end of the list for the next frame.
    const std::size_t count = _running.size();
    // kept never runs ahead of i, so the list is rewritten in place without losing an unread
    // index: [3, 5, 7] with 5 ended becomes [3, 7].
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _running[i];
        TweenRecord& record = _records[index];
        if (record.live && record.owner == 0 && record.createdFrame != frame) Step(index, deltaTime, unscaledDeltaTime);
        if (record.live && record.owner == 0) {
            _running[kept++] = index;
            continue;
        }
        // Ended, or a step of a sequence now (which holds it, and frees it with itself).
        record.listed = false;
        // An ended step that still has an owner is left alone here; Free releases it with its
        // sequence.
        if (!record.live && record.owner == 0) Free(index);
    }
    // Indices that callbacks added during the loop lie from count on and move down behind the kept
    // ones.
    for (std::size_t i = count; i < _running.size(); ++i) _running[kept++] = _running[i];
    _running.resize(kept);
}

// Makes handles stale at once but leaves the record's contents and slot in place, since a callback
// stored in it may be running. The first check makes a second call harmless, so _liveCount drops
// once per record.
void TweenSystem::End(TweenRecord& record) {
    if (!record.live) return;
    record.live = false;
    ++record.generation;
    --_liveCount;
    for (const SequenceStep& step : record.steps) {
        if (step.kind == SequenceStep::Kind::Tween) End(_records[step.tween]);
    }
}

// Ends the record before the callback, so that a Kill or Complete called from inside it finds
// nothing and the callback can't run twice.
void TweenSystem::Finish(TweenRecord& record) {
    End(record);
    Invoke(record.onComplete);
}

// Exceptions stop here; one passing through Advance would leave its list half rewritten.
void TweenSystem::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    // No copy needed: a kill only marks a record; records are freed in Advance, between callbacks.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(std::string("A tween callback threw: ") + e.what());
    } catch (...) {
        Log::Exception("A tween callback threw");
    }
}

void TweenSystem::Kill(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record) return;
    if (record->owner != 0) {
        Log::Warning("A tween that is a step of a sequence ends with its sequence; kill the sequence");
        return;
    }
    End(*record);
}

// Jumps from the current step to the end of the current loop without playing further loops;
// intervals pass without a wait. Setting started first makes Append calls from the callbacks fail,
// which keeps the step reference valid. If the sequence is still live on return, Complete finishes
// it.
void TweenSystem::CompleteSequence(TweenRecord& sequence) {
    sequence.started = true;
    // A callback may complete this sequence itself (or kill it): each step is marked entered
    // and passed before its callbacks run, so that the inner completion goes on from there and
    // this one stops, instead of running the same step again without end.
    while (sequence.live && sequence.currentStep < sequence.steps.size()) {
        const std::size_t index = sequence.currentStep;
        const SequenceStep& step = sequence.steps[index];
        TweenRecord* tween = step.kind == SequenceStep::Kind::Tween ? &_records[step.tween] : nullptr;
        if (tween && !TargetsAlive(*tween)) {
            End(sequence);
            return;
        }
        if (!sequence.stepEntered) {
            sequence.stepEntered = true;
            if (tween) {
                if (!tween->started) Begin(*tween);
                Invoke(tween->onStart);
            } else if (step.kind == SequenceStep::Kind::Callback) {
                Invoke(step.callback);
            }
            if (!sequence.live || sequence.currentStep != index) continue;
        }
        if (tween) Apply(*tween, 1.0f, EndsBackwards(*tween));
        sequence.currentStep = index + 1;
        sequence.stepEntered = false;
        if (tween) Invoke(tween->onComplete);
    }
}

void TweenSystem::Complete(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record) return;
    if (record->owner != 0) {
        Log::Warning("A tween that is a step of a sequence completes with its sequence; complete the sequence");
        return;
    }
    if (!TargetsAlive(*record)) {
        End(*record);
        return;
    }
    if (record->isSequence) {
        CompleteSequence(*record);
    } else {
        // The start value is needed even for a jump to the end, because a yoyo of 2 loops ends on
        // it. A tween completed before its first turn does not raise OnStart.
        if (!record->started) Begin(*record);
        Apply(*record, 1.0f, EndsBackwards(*record));
    }
    // A sequence that lost a target, or was ended by one of its callbacks, is no longer live and
    // must not be finished again.
    if (record->live) Finish(*record);
}

int TweenSystem::KillAll() {
    return KillWhere([](const TweenRecord&) { return true; });
}

int TweenSystem::KillTweensOf(const Object& object) {
    return KillWhere([&](const TweenRecord& record) { return Mentions(record, object); });
}

// Only marks records and leaves _running as it is, so a callback may call it during Advance. Steps
// are passed over, so a sequence counts as one. While Advance rewrites the list an index can stand
// in it twice; the live check keeps it from being counted twice.
int TweenSystem::KillWhere(const std::function<bool(const TweenRecord&)>& matches) {
    int killed = 0;
    for (std::uint32_t index : _running) {
        TweenRecord& record = _records[index];
        if (record.live && record.owner == 0 && matches(record)) {
            End(record);
            ++killed;
        }
    }
    return killed;
}

}  // namespace engine
