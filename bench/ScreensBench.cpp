// One frame of a level with its screens up: the slow-motion bar shown and following the time
// left, the finger tutorial looping, the console drawing its field and the feedback screen typing
// a letter every frame; and the heap allocations that frame makes.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "Console.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/SwipeToDashTutorial.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Ingame/UI/UiSlowMotionBar.h"
#include "Support/GameController.h"
#include "UiFeedbackScreenController.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"

namespace {

// Sets a field by its name: typeid of the reference gives the component's own class, and that
// class's entry in the registry holds the setter. The class and the field must both be registered,
// because the results of the two lookups are used at once.
template <class V>
void Set(engine::Object& object, const std::string& field, V value) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(object)));
    type->FindField(field)->set(object, engine::FieldValue(std::move(value)));
}
// Wraps the object's address, not a copy, so the object has to live as long as the field that
// refers to it.
engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(&object); }

// Runs before the scene is activated, so that the references and durations set here are in place
// by then.
void BuildScreens(engine::Scene& scene, int messageLength) {
    engine::SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Support::GameController>();
    // Long enough that the slow motion doesn't run out while frames are measured, which would take
    // the bar away.
    Set(managers.AddComponent<Ingame::SlowMotionController>(), "slowMotionDuration", 1e6f);
    scene.CreateObject("Player").AddComponent<Ingame::PlayerEventController>();
    // BM_ScreensFrame looks up "Canvas/Bar" and "Canvas/Feedback" by path, so those two must keep
    // their names and stay direct children of this transform.
    engine::Transform& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>().GetTransform();

    engine::SceneObject& bar = scene.CreateObject("Bar", &canvas);
    bar.AddComponent<engine::Slider>();
    auto& barComponent = bar.AddComponent<Ingame::UI::UiSlowMotionBar>();
    Set(barComponent, "fillImage", RefTo(scene.CreateObject("Fill", &bar.GetTransform()).AddComponent<engine::Image>()));

    engine::SceneObject& panel = scene.CreateObject("Swipe", &canvas);
    panel.SetActive(false);
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& finger = scene.CreateObject("Finger", &panel.GetTransform()).AddComponent<engine::Image>();
    auto& swipe = panel.AddComponent<Ingame::UI::SwipeToDashTutorial>();
    Set(swipe, "parentCanvasGroup", RefTo(group));
    Set(swipe, "fingerImage", RefTo(finger));
    auto& tutorials = scene.CreateObject("Tutorials").AddComponent<Ingame::UI::TutorialsManager>();
    Set(tutorials, "tutorials", engine::FieldList{RefTo(swipe)});

    scene.CreateObject("Console").AddComponent<Console>();

    engine::SceneObject& feedback = scene.CreateObject("Feedback", &canvas);
    auto& label = scene.CreateObject("Message", &feedback.GetTransform()).AddComponent<engine::RichTextLabel>();
    std::string message;
    // One visible letter per step, so the text shows messageLength letters however many tags it
    // has. For 100, the steps 0, 10, ... 90 add 10 bold letters of 8 characters each and the rest
    // add 90 plain ones: 100 letters in a string of 170 characters.
    for (int i = 0; i < messageLength; ++i) message += (i % 10 == 0) ? std::string("<b>x</b>") : std::string("a");
    label.SetText(message);
    auto& buttons = scene.CreateObject("Buttons", &feedback.GetTransform()).AddComponent<engine::CanvasGroup>();
    auto& screen = feedback.AddComponent<UiFeedbackScreenController>();
    Set(screen, "displayedText", RefTo(label));
    Set(screen, "buttonsParentCanvas", RefTo(buttons));
    Set(screen, "spawnDelayTime", 0.0f);
    Set(screen, "letterSpawnPeriod", 0.0f);  // a letter every frame
}

void BM_ScreensFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    const int messageLength = static_cast<int>(state.range(0));
    BuildScreens(engine.ActiveScene(), messageLength);
    engine.ActiveScene().Activate();
    // One frame before the aim and one after it, both outside the measurement, so that the cost of
    // starting up isn't counted.
    engine.Frame(1.0f / 60.0f);
    Ingame::PlayerEventController::Instance()->Aim({1, 0, 0});  // slow motion: the bar shows
    engine.Frame(1.0f / 60.0f);
    engine::SceneObject* feedback = engine.ActiveScene().Find("Canvas/Feedback");
    long long inFrames = 0;
    long long frames = 0;
    // Passes since the message last started over. With 100 letters the check below holds on passes
    // 100, 200, 300 and so on.
    int typed = 0;
    for (auto _ : state) {
        // The message starts over before it runs out, so every frame types a letter.
        if (++typed >= messageLength) {
            // Switching the object off and on restarts the typing. The clock is stopped meanwhile,
            // and the allocation count is read only afterwards, so the restart is in neither
            // figure.
            state.PauseTiming();
            feedback->SetActive(false);
            feedback->SetActive(true);
            typed = 0;
            state.ResumeTiming();
        }
        // Read right around the frame, which leaves out what the benchmark library allocates
        // between passes.
        const long long before = bench::AllocationCount();
        engine.Frame(1.0f / 60.0f);
        inFrames += bench::AllocationCount() - before;
        ++frames;
    }
    // What was running: the bar shown (1), the tweens of the tutorial's loop.
    state.counters["barShown"] = engine.ActiveScene().Find("Canvas/Bar")->ActiveSelf() ? 1.0 : 0.0;
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount(engine));
    // Without a single pass there is nothing to divide by, and the counter is left out.
    if (frames > 0) state.counters["allocs/frame"] = static_cast<double>(inFrames) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_ScreensFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
