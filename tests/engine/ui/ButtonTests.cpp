/*
 * Checks how a Button turns a click into calls on other components. A binding joins a target, an
 * operation's name and an argument; it comes either from the authored onClick lists or from code
 * through Bindings().Add. Clicking runs the bindings in order and then raises OnClick. Receiver is
 * the target throughout and writes each call down as text, so the tests compare whole sequences.
 * Its type and operations are registered by the namespace-level constants, which must exist before
 * a binding looks a name up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiOperationRegistry.h"
#include "engine/ui/UiTweens.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"
#include "support/TestType.h"

namespace {

using engine::Button;
using engine::FieldValue;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;
using testing_support::UiTestScene;

// Stands for a game component whose public operations buttons call (as ButtonsBehaviour does).
class Receiver : public engine::Component {
public:
    // Bindings find these methods by the text given here, so renaming one breaks the names used in
    // the tests. The parameter's type decides which argument a binding has to supply: none, text,
    // a number, an object or a component on that object.
    static void DeclareOperations(engine::UiOperationDeclarer<Receiver>& operations) {
        operations.Add("Ping", &Receiver::Ping)
            .Add("OpenUrl", &Receiver::OpenUrl)
            .Add("SetSpeed", &Receiver::SetSpeed)
            .Add("LoadLevel", &Receiver::LoadLevel)
            .Add("Pick", &Receiver::Pick)
            .Add("OpenMenu", &Receiver::OpenMenu)
            .Add("ReadSlider", &Receiver::ReadSlider)
            .Add("Fail", &Receiver::Fail)
            .Add("FadeOut", &Receiver::FadeOut);
    }

    void Ping() { calls.push_back("Ping"); }
    void OpenUrl(const std::string& url) { calls.push_back("OpenUrl " + url); }
    // std::to_string writes a float with six decimals, so 0.5 is recorded as "SetSpeed 0.500000".
    void SetSpeed(float speed) { calls.push_back("SetSpeed " + std::to_string(speed)); }
    void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
    // Takes the object itself, while OpenMenu and ReadSlider take a component found on the object
    // that the binding names.
    void Pick(SceneObject* object) { calls.push_back("Pick " + object->Name()); }
    void OpenMenu(engine::CanvasGroup& group) { calls.push_back("OpenMenu " + group.GetSceneObject().Name()); }
    void ReadSlider(engine::Slider* slider) { calls.push_back("ReadSlider " + std::to_string(slider->Value())); }
    // Throws without recording anything, so a failed call shows in the log and not in the list.
    void Fail() const { throw std::runtime_error("the operation failed"); }
    // Records nothing either; its effect is read from the group's alpha after the half second.
    void FadeOut(engine::CanvasGroup& group) { engine::UiTweens::Fade(group, 0.0f, 0.5f); }

    std::vector<std::string> calls;
};

// A receiver of a derived type still offers the operations its base declared.
class DerivedReceiver : public Receiver {};

// The full name is used in messages, while bindings may also give the last part alone, as in
// "UiReceiver.Ping".
const testing_support::TestType<Receiver> receiverType{"Tests.UiReceiver"};
const testing_support::TestOperations<Receiver> receiverOperations;

// A null stays in the list as an entry, which keeps the later ones at their index.
engine::FieldList Objects(std::initializer_list<engine::Object*> objects) {
    engine::FieldList list;
    for (engine::Object* o : objects) list.emplace_back(o);
    return list;
}

engine::FieldList Texts(std::initializer_list<const char*> texts) {
    engine::FieldList list;
    // Converted so that each entry is handed over as a string and not as a bare character pointer.
    for (const char* t : texts) list.emplace_back(std::string(t));
    return list;
}

TEST(ButtonBindings, AClickRunsEveryAuthoredOperationWithItsArgument) {
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);

    // A template as content would hold it, its references pointing inside itself.
    engine::Scene& templates = world.Engine().Templates();
    // The target, the menu and the slider are all children of this root, so one Instantiate call
    // copies them together with the button that refers to them.
    SceneObject& root = templates.CreateObject("Screen");
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    root.AddComponent<engine::Image>();
    auto& button = root.AddComponent<Button>();
    SceneObject& target = templates.CreateObject("Behaviour", &root.GetTransform());
    target.AddComponent<Receiver>();
    SceneObject& menu = templates.CreateObject("Pause menu", &root.GetTransform());
    menu.AddComponent<engine::CanvasGroup>();
    SceneObject& sensitivity = templates.CreateObject("Sensitivity", &root.GetTransform());
    auto& slider = sensitivity.AddComponent<engine::Slider>();
    // With the maximum at 10 the value 4 is in range, and it comes back as "ReadSlider 4.000000".
    testing_support::SetAuthored(slider, "maxValue", 10.0f);
    testing_support::SetAuthored(slider, "value", 4.0f);

    // The four lists are read side by side by index. Entry 3, for example, is the target,
    // "UiReceiver.LoadLevel", the text "3" and no object, and it becomes LoadLevel(3).
    testing_support::SetAuthored(button, "onClickTargets", Objects({&target, &target, &target, &target, &target, &target, &target}));
    testing_support::SetAuthored(button, "onClickOperations",
                                 Texts({"Tests.UiReceiver.Ping", "UiReceiver.OpenUrl", "UiReceiver.SetSpeed", "UiReceiver.LoadLevel",
                                        "UiReceiver.Pick", "UiReceiver.OpenMenu", "UiReceiver.ReadSlider"}));
    // Shorter than the other lists on purpose: the last three operations take an object, so a
    // missing text must count as no text.
    testing_support::SetAuthored(button, "onClickArguments", Texts({"", "https://example.org/feedback", "0.5", "3"}));
    // The same menu serves twice, as the object for Pick and as the owner of the CanvasGroup for
    // OpenMenu.
    testing_support::SetAuthored(button, "onClickObjectArguments",
                                 Objects({nullptr, nullptr, nullptr, nullptr, &menu, &menu, &sensitivity}));

    SceneObject& copy = world.Engine().Instantiate(root, &ui.Canvas().GetTransform());
    // A reference into the copy's receiver, so it shows the calls that the click below adds.
    const auto& calls = copy.GetTransform().Find("Behaviour")->GetSceneObject().GetComponent<Receiver>()->calls;
    ASSERT_EQ(copy.GetComponent<Button>()->Bindings().Count(), 7u);
    // The message is evaluated only when the check fails, so front() isn't called on an empty log.
    EXPECT_TRUE(engine::Log::Entries().empty()) << engine::Log::Entries().front().message;

    // The middle of the 1000 by 2000 canvas, where the copy's 200 by 100 rectangle is expected.
    ui.Click({500, 1000});
    const std::vector<std::string> expected{"Ping",
                                            "OpenUrl https://example.org/feedback",
                                            "SetSpeed 0.500000",
                                            "LoadLevel 3",
                                            "Pick Pause menu",
                                            "OpenMenu Pause menu",
                                            "ReadSlider 4.000000"};
    EXPECT_EQ(calls, expected);
    // The template's own receiver must stay silent; a call here would mean that the copy still
    // pointed at the original.
    EXPECT_TRUE(target.GetComponent<Receiver>()->calls.empty()) << "references were remapped into the copy";
}

TEST(ButtonBindings, BindingsThatCantBeMadeAreLoggedAndLeftOut) {
    TestWorld world;
    SceneObject& behaviour = world.CreateObject("Behaviour");
    behaviour.AddComponent<Receiver>();
    SceneObject& plain = world.CreateObject("Plain");
    // One row per way a binding can fail. A null in the last column marks the row that has to
    // succeed, and the other rows give a part of the expected message.
    const struct {
        const char* label;
        SceneObject* target;
        const char* operation;
        const char* argument;
        SceneObject* objectArgument;
        const char* logged;
    } cases[] = {
        {"a good one", &behaviour, "UiReceiver.Ping", "", nullptr, nullptr},
        {"unknown operation", &behaviour, "UiReceiver.Nothing", "", nullptr, "no operation is named 'UiReceiver.Nothing'"},
        {"unknown type", &behaviour, "Nowhere.Ping", "", nullptr, "no operation is named"},
        {"target without the component", &plain, "UiReceiver.Ping", "", nullptr, "'Plain' has no Tests.UiReceiver"},
        {"no target", nullptr, "UiReceiver.Ping", "", nullptr, "no target object"},
        {"a number that isn't one", &behaviour, "UiReceiver.SetSpeed", "fast", nullptr, "\"fast\" is none"},
        {"an endless number", &behaviour, "UiReceiver.SetSpeed", "inf", nullptr, "\"inf\" is none"},
        {"a whole number wanted", &behaviour, "UiReceiver.LoadLevel", "2.5", nullptr, "whole number"},
        {"object without the component", &behaviour, "UiReceiver.OpenMenu", "", &plain, "'Plain' has none"},
        {"object argument missing", &behaviour, "UiReceiver.Pick", "", nullptr, "no object argument"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so a message from an earlier one can't satisfy this one's check.
        engine::Log::Clear();
        auto& button = world.Add<Button>(c.label);
        // A list apart from the button's own; the button is handed to Resolve along with the name
        // "onClick".
        engine::UiBindingList list;
        // Each list holds one entry, so a fault is reported at index 0, which is the "onClick [0]"
        // looked for below. Missing objects are passed as empty references, not as shorter lists.
        list.Resolve(button, "onClick", {Ref<SceneObject>(c.target)}, {c.operation}, {c.argument}, {Ref<SceneObject>(c.objectArgument)});
        EXPECT_EQ(list.Count(), c.logged ? 0u : 1u) << c.label;
        if (c.logged) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, c.logged)) << c.label;
            EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "onClick [0]")) << c.label << ": names the entry";
        }
    }
}

class ButtonClickTest : public ::testing::Test {
protected:
    // The binding and the event both write to the same receiver, which makes their order visible
    // in one list. The receiver is declared last, but it exists by the time this body runs.
    ButtonClickTest() {
        button.Bindings().Add(receiver, "Ping");
        button.OnClick.Subscribe(this, &ButtonClickTest::Clicked);
    }
    void Clicked() { receiver.calls.push_back("OnClick"); }

    TestWorld world;
    UiTestScene ui{world, 1000, 2000};
    // The tests press at (150, 150) and (160, 160), which lie on the button, and use (600, 600) as
    // a point off it.
    SceneObject& object = ui.AddElement("Button", {{100, 100}, {200, 100}});
    engine::Image& image = object.AddComponent<engine::Image>();
    Button& button = object.AddComponent<Button>();
    Receiver& receiver = world.Add<Receiver>("Behaviour");
};

TEST_F(ButtonClickTest, AClickIsAPressAndAReleaseOverTheButtonWithOnePointer) {
    ui.Click({150, 150});
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "OnClick"})) << "bound operations first, then the event";

    receiver.calls.clear();
    // The first point is the press and the second the release.
    ui.Click({150, 150}, {600, 600});
    EXPECT_TRUE(receiver.calls.empty()) << "sliding off before the release cancels";

    // Pointer 1 presses first and so holds the button; the press and release of pointer 2 must
    // neither click nor take the hold away.
    world.Pointers().PointerDown(1, {150, 150});
    world.Pointers().PointerDown(2, {160, 160});
    world.Pointers().PointerUp(2, {160, 160});
    world.StepFrame();
    EXPECT_TRUE(receiver.calls.empty()) << "a second finger's release is not the first one's click";
    // The click still comes, and once, so the first press survived the second finger.
    world.Pointers().PointerUp(1, {150, 150});
    world.StepFrame();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "OnClick"}));
}

// A press the system took away clicks nothing and leaves the button free for the next press; a
// cancel of another finger than the one holding it changes nothing.
TEST_F(ButtonClickTest, ACancelledPressDoesNotClickAndTheNextPressDoes) {
    world.Pointers().PointerDown(1, {150, 150});
    // The press and its cancel arrive before the same frame, so both are handled in one step.
    world.Pointers().PointerCancel(1, {150, 150});
    world.StepFrame();
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_FALSE(button.IsPressed());

    // The cancelled pointer's number is used again, which would fail if the button still counted
    // it as held.
    world.Pointers().PointerDown(1, {150, 150});
    world.Pointers().PointerDown(2, {160, 160});
    world.Pointers().PointerCancel(2, {160, 160});
    world.StepFrame();
    EXPECT_TRUE(button.IsPressed()) << "still held by the first finger";
    world.Pointers().PointerUp(1, {150, 150});
    world.StepFrame();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "OnClick"}));
}

TEST_F(ButtonClickTest, NothingHappensWhenTheButtonOrAGroupAboveIsNotInteractable) {
    button.SetInteractable(false);
    ui.Click({150, 150});
    // The direct call is refused as well, so the check isn't limited to pointer input.
    button.Click();
    EXPECT_TRUE(receiver.calls.empty());

    button.SetInteractable(true);
    // The button itself is interactable again, so the group on the canvas above it is what blocks
    // this click.
    ui.Canvas().GetSceneObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
    ui.Click({150, 150});
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(ButtonClickTest, AFailingOrVanishedTargetDoesNotStopTheOthers) {
    Receiver& doomed = world.Add<Receiver>("Doomed");
    // Removes the fixture's "Ping" binding but not the OnClick subscription, which is why
    // "OnClick" is still expected at the end.
    button.Bindings().Clear();
    // The failing and the vanishing targets come before the good one, so its "Ping" proves that
    // the run went on past both.
    button.Bindings().Add(receiver, "Fail");
    button.Bindings().Add(doomed, "Ping");
    button.Bindings().Add(receiver, "Ping");
    engine::Destroy(doomed.GetSceneObject());
    // Gives the destruction a frame to take effect before the click meets the binding.
    world.StepFrame();

    ui.Click({150, 150});
    // The one "Ping" is the receiver's own. The two faults are logged differently: the throw as an
    // exception, the lost target as an error.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "OnClick"}));
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "the operation failed"));
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "its target has been destroyed"));
}

TEST_F(ButtonClickTest, CodeBindsByComponentAndNameIncludingInheritedOperations) {
    // DerivedReceiver declares no operations itself, so these names must be found through its
    // base.
    auto& derived = world.Add<DerivedReceiver>("Derived");
    auto& group = world.Add<engine::CanvasGroup>("Menu");
    button.Bindings().Clear();
    EXPECT_TRUE(button.Bindings().Add(derived, "OpenUrl", engine::UiArgument::OfText("https://example.org")));
    EXPECT_TRUE(button.Bindings().Add(derived, "OpenMenu", engine::UiArgument::OfObject(group)));
    // Three refusals follow: text where a group is needed, a component that isn't a CanvasGroup,
    // and a target whose type has no "Ping". Add answers false and leaves nothing in the list.
    EXPECT_FALSE(button.Bindings().Add(derived, "OpenMenu", engine::UiArgument::OfText("Menu")));
    EXPECT_FALSE(button.Bindings().Add(derived, "OpenMenu", engine::UiArgument::OfObject(derived)));
    EXPECT_FALSE(button.Bindings().Add(group, "Ping"));
    button.Click();
    // Two entries show that the refused bindings didn't run. "OnClick" is absent because the
    // fixture's handler writes to the other receiver.
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"OpenUrl https://example.org", "OpenMenu Menu"}));
}

TEST_F(ButtonClickTest, AClickMayStartTheEnginesFirstTween) {
    // The tween system joins the engine from inside the input pass.
    auto& group = world.Add<engine::CanvasGroup>("Menu");
    button.Bindings().Clear();
    button.Bindings().Add(receiver, "FadeOut", engine::UiArgument::OfObject(group));
    // Without this precondition the click wouldn't be the one that creates the system, and the
    // test would prove nothing.
    ASSERT_EQ(world.Engine().GetSystem<engine::TweenSystem>(), nullptr);
    ui.Click({150, 150});
    ASSERT_NE(world.Engine().GetSystem<engine::TweenSystem>(), nullptr);
    // As long as the fade itself, so the alpha must have arrived at exactly 0.
    world.StepSeconds(0.5f);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
