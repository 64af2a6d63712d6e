/*
 * Builds an engine with a fixed random seed, pointer input and settings kept in a temporary
 * directory, then activates the scene; stepping by seconds comes down to single frames.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <cmath>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"

namespace testing_support {

TestWorld::TestWorld() {
    // A fresh engine brings a fresh clock, log and screen of its own; the seed is the tests'.
    _engine = std::make_unique<engine::Engine>();
    engine::Random::Seed(1234u);
    _pointers = &_engine->AddSystem<engine::PointerInput>();
    _engine->SetSettings(std::make_unique<engine::SettingsStore>(TempDir()));
    _engine->ActiveScene().Activate();
}

TestWorld::~TestWorld() {
    // The engine goes first, while the directory its settings store was given still exists.
    _engine.reset();
    if (!_tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_tempDir, ec);
    }
}

void TestWorld::StepFrames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) StepFrame(realDelta);
}

void TestWorld::StepSeconds(float seconds, float realDelta) {
    // The small allowance absorbs float error: a quotient of 30.00001 gives 30 frames, not 31,
    // while 30.5 still gives 31.
    StepFrames(static_cast<int>(std::ceil(seconds / realDelta - 1e-4f)), realDelta);
}

const std::filesystem::path& TestWorld::TempDir() {
    if (_tempDir.empty()) {
        std::random_device device;
        _tempDir = std::filesystem::temp_directory_path() / ("riposte-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(_tempDir);
    }
    return _tempDir;
}

}  // namespace testing_support
