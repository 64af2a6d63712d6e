/*
 * Checks that misuse of references, components and child indices ends the process at an engine
 * assert with a matching message. Each case pairs a callable that commits one fault with the text
 * expected on standard error. One loop runs them as death tests, where the fault happens in a
 * child process and the parent goes on to the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"
#include "support/PlatformSkips.h"

namespace {

class Target : public engine::Component {
public:
    int value = 7;
};

struct DeathCase {
    std::string what;
    std::function<void()> reach;
    // Used as a pattern searched for in the child's error output, so a fragment of the assert text
    // is enough.
    const char* message;
};

// Faults in the caller stop at the assert that names them, not somewhere later in undefined
// behaviour. The asserts are on wherever the tests are built.
TEST(InvariantAssertTest, ReachingWhatIsNotThereStopsAtTheAssert) {
#if !(defined(RIPOSTE_ASSERTS) && RIPOSTE_ASSERTS)
    GTEST_SKIP() << "built without engine asserts";
#endif
#if !GTEST_HAS_DEATH_TEST
    RIPOSTE_SKIP_WITHOUT_PROCESSES();
#else
    // This style runs the test binary afresh for the child instead of only forking, so locks held
    // by other threads of the parent cannot hang it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DeathCase cases[] = {
        {"a Ref that was never set",
         [] {
             engine::Ref<Target> never;
             std::printf("%d\n", never->value);
         },
         "reached through a missing Ref"},
        {"a Ref whose object was destroyed",
         [] {
             testing_support::TestWorld world;
             engine::Ref<Target> gone = &world.Add<Target>("Target");
             // Destroy only marks the object. The step below frees it, and only then is the Ref
             // missing.
             engine::Destroy(gone.Get()->GetSceneObject());
             world.StepFrame();
             std::printf("%d\n", gone->value);
         },
         "reached through a missing Ref"},
        {"the object of a component that was never added",
         [] {
             Target loose;
             std::printf("%s\n", loose.GetSceneObject().Name().c_str());
         },
         "never added to a scene object"},
        {"the transform of a component that was never added",
         [] {
             Target loose;
             std::printf("%f\n", static_cast<double>(loose.GetTransform().Position().x));
         },
         "never added to a scene object"},
        {"a child past the last",
         [] {
             testing_support::TestWorld world;
             engine::SceneObject& parent = world.CreateObject("Parent");
             // With one child the valid index is 0, so 1 is the first index out of range.
             world.CreateObject("Child", &parent.GetTransform());
             std::printf("%s\n", parent.ChildObject(1).Name().c_str());
         },
         "child index out of range"},
    };
    for (const DeathCase& c : cases) EXPECT_DEATH(c.reach(), c.message) << c.what;
#endif
}

}  // namespace
