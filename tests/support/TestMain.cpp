// Every test binary's main: the types registered as the program registers them, then the tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "support/HookRecorder.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    engine::TypeRegistry& types = engine::TypeRegistry::Shared();
    engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    types.Add<testing_support::HookRecorder>("Tests.HookRecorder");
    return RUN_ALL_TESTS();
}
