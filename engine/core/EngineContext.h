#pragma once
// What one engine keeps to itself that code reaches without being handed the engine: the clock,
// random numbers, the debug log, the numbering and count of its objects, the scene singletons,
// and a slot per state type for what this header does not name (the event log, haptics, and the
// state of the modules above the core: the screen, the tweens, ...).
// The static facades (Time, Random, Log, ObjectRegistry, MonoSingleton's Instance, Screen,
// EventLog, Haptics, ...) read the context that is current on the calling thread.
//
// Which context is current: the one of the newest claim still standing on the thread, or the
// default context when there is none. Claims are
// - an engine's life: an engine makes its context current as it is made, and the newest engine
//   alive stays current between entry points, so that the code that sets an engine up and reads
//   it back (a host, a test) reaches it through the facades;
// - an engine's entry points (a frame, a scene load, an instantiation, a system added, its
//   teardown): its own context for their length, so two engines stepped in turn each see only
//   their own;
// - a scope a caller opens to reach an engine that is not the newest, or a context of its own:
//   `EngineContext::Scope entered(engine.Context());`.
// The default context is for code outside every engine: a program before its engine exists, a
// test's setup, the content tool.
// An object belongs to the context current when it was made: it is numbered and counted there,
// and registers there as a scene singleton. Its slot, which references test, is in its thread's
// object table (ObjectTable.h), so that a reference answers the same in every engine.
// An engine lives on the thread that made it.
//
// Alternative considered: handing the engine to every reader. The facades are read from
// anywhere (a tween, a routine, a component, a hit test), and every call site would change.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/ClockState.h"
#include "engine/core/ContextSlots.h"
#include "engine/core/SingletonTable.h"

namespace engine {

struct RandomState;  // Random.h's: the generator, kept out of this header with <random>

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context the facades read on this thread.
    static EngineContext& Current() {
        EngineContext* current = CurrentSlot();
        return current ? *current : Unclaimed();
    }
    // The context of code outside every engine. It lives as long as the program and is the same
    // for every thread: code on a thread of its own works in its engines, or enters a context.
    static EngineContext& Default();

private:
    // A stand of a context as current on one thread (see above); unlinked when it ends, or when
    // its context goes first.
    struct Claim {
        EngineContext* context = nullptr;  // null once unlinked
        Claim* below = nullptr;
        Claim* above = nullptr;
    };

public:
    // Makes `context` current for a block. Free when it is current already (a frame inside the
    // host loop's step, a lone engine): the claim that makes it so stands through the block, as
    // no engine goes during an entry point of its own context.
    class Scope {
    public:
        explicit Scope(EngineContext& context) {
            if (CurrentSlot() != &context) Stand(_claim, context);
        }
        ~Scope() {
            if (_claim.context) Unlink(_claim);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Claim _claim;
    };

    // Held by an engine for its lifetime: its context is current from the engine's making on,
    // whenever no newer claim stands.
    class Hold {
    public:
        explicit Hold(EngineContext& context);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // The engine's teardown has begun: its context is current until the hold ends.
        void BeginRelease();

    private:
        EngineContext& _context;
        Claim _life;
        Claim _teardown;
    };

    ClockState& Clock() { return _clock; }
    // Random.h draws from it: a member rather than a slot, since a draw is among the hottest
    // reads there are; a fresh context's is seeded with 12345.
    RandomState& RandomSource() { return *_random; }
    // Objects made in this context: a new one's instance id, and how many are alive.
    int ObjectMade() {
        ++_liveObjects;
        return _nextInstanceId++;
    }
    void ObjectFreed() { --_liveObjects; }
    std::size_t LiveObjects() const { return _liveObjects; }
    SingletonTable& Singletons() { return _singletons; }
    // The state of type T of a module above the core, made on first use.
    template <class T>
    T& State() {
        return _states.Get<T>();
    }

private:
    static EngineContext*& CurrentSlot() {
        // Constant-initialised, so reading it costs a thread-local load and nothing more.
        thread_local EngineContext* current = nullptr;
        return current;
    }
    // The newest claim standing on this thread; those below it are linked through `below`.
    static Claim*& Top();
    // The default context, kept in the slot until something is claimed (later reads are plain).
    static EngineContext& Unclaimed();
    static void Stand(Claim& claim, EngineContext& context);
    static void Unlink(Claim& claim);

    ClockState _clock;
    std::unique_ptr<RandomState> _random;
    std::size_t _liveObjects = 0;
    int _nextInstanceId = 1;  // unique in this context, never reused (pools and tests key by it)
    SingletonTable _singletons;
    ContextSlots _states;  // destroyed first: a module's state may lean on the rest
};

}  // namespace engine
