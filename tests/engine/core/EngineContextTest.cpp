// Each engine keeps its clock, random numbers, log, screen, event log, haptics, objects and
// tweens to itself, and the facades read the engine that is current: its own during its entry
// points, the newest engine alive between them, the default context with none.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EventLog.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/TextBuffer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"

namespace {

using engine::Engine;
using engine::EngineContext;

// Draws a number, logs a line, plays a haptic and writes an event every frame, from inside the
// engine's frame, as game code does.
class Busy : public engine::Component {
public:
    std::vector<int> draws;

protected:
    void OnFrame() override {
        draws.push_back(engine::Random::Range(0, 1000000));
        engine::Log::Warning("frame " + std::to_string(engine::Time::FrameCount()));
        engine::Haptics::PlayHaptic(engine::Screen::Width());
        engine::EventLog::Write("busy", {{"screen", engine::Screen::Width()}});
    }
};

// An engine made and set up as a host would, with what it wrote kept.
struct BusyEngine {
    explicit BusyEngine(std::uint32_t seed, int screenWidth) {
        engine::Random::Seed(seed);
        engine::Screen::SetSize(screenWidth, 100);
        engine::EventLog::SetOutput(&events);
        auto recording = std::make_unique<engine::RecordingHaptics>();
        haptics = recording.get();
        engine::Haptics::SetBackend(std::move(recording));
        engine.ActiveScene().Activate();
        busy = &engine.ActiveScene().CreateObject("Busy").AddComponent<Busy>();
    }
    engine::TextBuffer events;
    Engine engine;  // the newest engine: current for the setup above
    engine::RecordingHaptics* haptics = nullptr;
    Busy* busy = nullptr;
};

struct Written {
    std::vector<int> draws;
    std::string events;
    std::size_t warnings;
    std::size_t haptics;
    std::int64_t frames;
};

Written WhatItWrote(BusyEngine& run) {
    const EngineContext::Scope entered(run.engine.Context());
    return {run.busy->draws, run.events.Text(), engine::Log::Count(engine::LogType::Warning), run.haptics->Calls().size(),
            engine::Time::FrameCount()};
}

void ExpectSame(const Written& together, const Written& alone) {
    EXPECT_EQ(together.draws, alone.draws);
    EXPECT_EQ(together.events, alone.events);
    EXPECT_EQ(together.warnings, alone.warnings);
    EXPECT_EQ(together.haptics, alone.haptics);
    EXPECT_EQ(together.frames, alone.frames);
}

TEST(EngineContextTest, EnginesSteppedInTurnEachWriteWhatTheyWriteAlone) {
    auto alone = [](std::uint32_t seed, int width, int frames) {
        BusyEngine run(seed, width);
        for (int i = 0; i < frames; ++i) run.engine.Frame(1.0f / 60.0f);
        return WhatItWrote(run);
    };
    const Written firstAlone = alone(3u, 300, 5);
    const Written secondAlone = alone(4u, 400, 8);
    ASSERT_NE(firstAlone.draws, std::vector<int>(secondAlone.draws.begin(), secondAlone.draws.begin() + 5));

    BusyEngine first(3u, 300);
    BusyEngine second(4u, 400);
    for (int i = 0; i < 8; ++i) {
        if (i < 5) first.engine.Frame(1.0f / 60.0f);
        second.engine.Frame(1.0f / 60.0f);
    }
    ExpectSame(WhatItWrote(first), firstAlone);
    ExpectSame(WhatItWrote(second), secondAlone);
}

// Which context the facades read, told by the frame count each engine has run to.
std::int64_t CurrentFrames() { return engine::Time::FrameCount(); }

TEST(EngineContextTest, BetweenEntryPointsTheNewestEngineAliveIsCurrentInWhateverOrderEnginesGo) {
    struct Case {
        const char* name;
        bool firstGoesFirst;
    };
    for (const Case c : {Case{"made first, gone first", true}, Case{"made first, gone last", false}}) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<Engine>();
        first->Frame(0.01f);
        EXPECT_EQ(CurrentFrames(), 1) << "a lone engine is current";
        auto second = std::make_unique<Engine>();
        EXPECT_EQ(CurrentFrames(), 0) << "the newest engine is current";
        first->Frame(0.01f);
        first->Frame(0.01f);
        EXPECT_EQ(CurrentFrames(), 0) << "another engine's frame leaves the newest current";
        {
            const EngineContext::Scope entered(first->Context());
            EXPECT_EQ(CurrentFrames(), 3);
        }
        if (c.firstGoesFirst) {
            first.reset();
            EXPECT_EQ(CurrentFrames(), 0) << "the newest stays current";
            second.reset();
        } else {
            second.reset();
            EXPECT_EQ(CurrentFrames(), 3) << "the engine left is current again";
            first.reset();
        }
        EXPECT_EQ(&EngineContext::Current(), &EngineContext::Default());
    }
}

TEST(EngineContextTest, AScopeOpenedOnAnEngineThatGoesFallsBackToOneThatIsLeft) {
    Engine kept;
    kept.Frame(0.01f);
    auto gone = std::make_unique<Engine>();
    {
        const EngineContext::Scope entered(kept.Context());
        gone.reset();  // what was current before the scope, the newest engine, goes inside it
    }
    EXPECT_EQ(&EngineContext::Current(), &kept.Context());
}

// A program sets its run up before its engine exists and reads it back after the engine is gone.
TEST(EngineContextTest, AnEngineOnAGivenContextLeavesItsStateToTheCaller) {
    const std::size_t errorsOutside = engine::Log::ErrorCount();
    EngineContext run;
    {
        const EngineContext::Scope entered(run);
        engine::Log::Error("before the engine");
        {
            Engine engine(run);
            engine.Frame(0.01f);
            engine.Frame(0.01f);
            engine::Log::Error("during");
        }
        EXPECT_EQ(&EngineContext::Current(), &run);
        EXPECT_EQ(engine::Time::FrameCount(), 2);
        EXPECT_EQ(engine::Log::ErrorCount(), 2u);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errorsOutside) << "the context outside heard nothing of it";
}

TEST(EngineContextTest, ObjectsAndTheirIdsBelongToTheirEngine) {
    Engine first;
    first.ActiveScene().Activate();
    engine::SceneObject& a = first.ActiveScene().CreateObject("A");
    Engine second;
    second.ActiveScene().Activate();
    engine::SceneObject& b = second.ActiveScene().CreateObject("B");
    EXPECT_EQ(a.InstanceId(), b.InstanceId()) << "each engine numbers its own objects from the start";
    EXPECT_EQ(&a.OwningContext(), &first.Context());
    EXPECT_EQ(&b.OwningContext(), &second.Context());

    const std::size_t secondObjects = second.Context().LiveObjects();
    const std::size_t firstObjects = first.Context().LiveObjects();
    engine::Destroy(a);
    first.Frame(0.01f);  // removed at the end of the first engine's frame, from its own table
    EXPECT_EQ(first.Context().LiveObjects(), firstObjects - 2) << "the object and its transform";
    EXPECT_EQ(second.Context().LiveObjects(), secondObjects);
}

TEST(EngineContextTest, ATweenHandleReachesOnlyTheTweensOfItsEngine) {
    Engine first;
    first.ActiveScene().Activate();
    engine::Transform& moved = first.ActiveScene().CreateObject("Moved").GetTransform();
    const engine::Tween tween = engine::Tweens::Move(moved, {1, 0, 0}, 1.0f);
    Engine second;
    engine::Tweens::Move(second.ActiveScene().CreateObject("Other").GetTransform(), {2, 0, 0}, 1.0f);
    EXPECT_FALSE(tween.IsActive()) << "the newest engine has no such tween";
    const EngineContext::Scope entered(first.Context());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(engine::TweenSystem::FromId(tween.Id()), &engine::TweenSystem::Of(first));
}

}  // namespace
