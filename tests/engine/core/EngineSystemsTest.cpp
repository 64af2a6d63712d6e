// The engine's systems: every pass calls them in their declared order, whatever order they were
// made in, and they are found by type, or by an interface they serve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"

namespace {

using engine::SystemOrder;

// What the systems did, in the order they did it.
using Journal = std::vector<std::string>;

template <SystemOrder Place>
class Marker : public engine::EngineSystem {
public:
    static constexpr SystemOrder ORDER = Place;
    Marker(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void FixedStep(float) override { _journal.push_back(_name + " step"); }
    void DeliverInput() override { _journal.push_back(_name + " input"); }
    void Advance(float, float) override { _journal.push_back(_name); }

private:
    Journal& _journal;
    std::string _name;
};

// A program's own system: it names no place.
class ProgramMarker : public engine::EngineSystem {
public:
    explicit ProgramMarker(Journal& journal) : _journal(journal) {}
    void Advance(float, float) override { _journal.push_back("program"); }

private:
    Journal& _journal;
};

// One frame long enough for exactly one fixed step.
void StepOnce(engine::Engine& engine) { engine.Frame(engine::Time::FixedDeltaTime()); }

TEST(EngineSystems, EveryPassRunsInTheDeclaredOrderWhateverTheOrderMade) {
    Journal journal;
    engine::Engine engine;
    engine.AddSystem<ProgramMarker>(journal);
    engine.AddSystem<Marker<SystemOrder::Tweens>>(journal, "tweens");
    engine.AddSystem<Marker<SystemOrder::Physics>>(journal, "physics");
    engine.AddSystem<Marker<SystemOrder::First>>(journal, "first");
    engine.AddSystem<Marker<SystemOrder::Pointers>>(journal, "pointers");
    StepOnce(engine);
    const Journal expected{
        "first step",  "physics step",  "pointers step",  "tweens step",              // the fixed step
        "first input", "physics input", "pointers input", "tweens input",             // input
        "first",       "physics",       "pointers",       "tweens",       "program",  // advance
    };
    EXPECT_EQ(journal, expected);
}

// Makes two systems during its first pass: one placed before it, one after.
class MakesOthers : public engine::EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Tweens;
    MakesOthers(engine::Engine& engine, Journal& journal) : _engine(engine), _journal(journal) {}
    void Advance(float, float) override {
        _journal.push_back("maker");
        if (_made) return;
        _made = true;
        _engine.AddSystem<Marker<SystemOrder::Cameras>>(_journal, "before");
        _engine.AddSystem<Marker<SystemOrder::Audio>>(_journal, "after");
    }

private:
    engine::Engine& _engine;
    Journal& _journal;
    bool _made = false;
};

TEST(EngineSystems, OneMadeDuringAPassJoinsItOnlyWhenPlacedAfterTheRunningOne) {
    Journal journal;
    engine::Engine engine;
    engine.AddSystem<MakesOthers>(journal);
    engine.Frame(0.001f);  // no fixed step: only the advance pass writes
    EXPECT_EQ(journal, (Journal{"maker", "after"})) << "the running system is called once";
    journal.clear();
    engine.Frame(0.001f);
    EXPECT_EQ(journal, (Journal{"before input", "after input", "before", "maker", "after"}));
}

class IProbe {
public:
    virtual ~IProbe() = default;
    virtual int Reading() const = 0;
};

class Probe : public engine::EngineSystem, public IProbe {
public:
    using SystemAccessors = engine::SystemAccess<IProbe>;
    explicit Probe(int reading) : _reading(reading) {}
    int Reading() const override { return _reading; }

private:
    int _reading;
};

TEST(EngineSystems, AreFoundByTypeOrByAnInterfaceTheyServeTheFirstMadeFirst) {
    engine::Engine engine;
    EXPECT_EQ(engine.GetSystem<Probe>(), nullptr);
    EXPECT_EQ(engine.GetSystem<IProbe>(), nullptr);
    Probe& first = engine.AddSystem<Probe>(1);
    engine.AddSystem<Probe>(2);
    EXPECT_EQ(engine.GetSystem<Probe>(), &first);
    ASSERT_NE(engine.GetSystem<IProbe>(), nullptr);
    EXPECT_EQ(engine.GetSystem<IProbe>()->Reading(), 1);

    // Another engine has systems of its own.
    engine::Engine other;
    EXPECT_EQ(other.GetSystem<Probe>(), nullptr);
}

}  // namespace
