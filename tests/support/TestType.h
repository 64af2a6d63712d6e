#pragma once
// A test's own component or data-asset type, registered where the test declares it:
//   const testing_support::TestType<Probe> probeType{"Tests.Probe"};
// A static object in the test's own file, which the test binary always links; the engine's and
// the game's types are registered by the binary's main (TestMain.cpp), as the program does.
#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiOperationRegistry.h"

namespace testing_support {

template <class T>
struct TestType {
    template <class... Managers>
    TestType(std::string name, engine::RequiresInScene<Managers...> managers) {
        engine::TypeRegistry::Shared().Add<T>(std::move(name), managers);
    }
    explicit TestType(std::string name) { engine::TypeRegistry::Shared().Add<T>(std::move(name)); }
};

// The operations a test's own type declares, the same way.
template <class C>
struct TestOperations {
    TestOperations() { engine::UiOperationRegistry::Declare<C>(); }
};

}  // namespace testing_support
