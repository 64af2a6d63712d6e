#pragma once
// A small world for tests: a fresh engine and clock, a live scene, a fixed frame time, and
// helpers to step frames and seconds, inject pointer events, and read the log. The engine is the
// newest, so the facades (Time, Log, Screen, ...) reach its context while the world lives.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"

namespace testing_support {

class TestWorld {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld();

    engine::Engine& Engine() { return *_engine; }
    engine::Scene& Scene() { return _engine->ActiveScene(); }
    engine::PointerInput& Pointers() { return *_pointers; }

    engine::SceneObject& CreateObject(const std::string& name, engine::Transform* parent = nullptr) {
        return Scene().CreateObject(name, parent);
    }
    template <class T>
    T& Add(const std::string& objectName) {
        return CreateObject(objectName).AddComponent<T>();
    }

    void StepFrame(float realDelta = FRAME_TIME) { _engine->Frame(realDelta); }
    void StepFrames(int count, float realDelta = FRAME_TIME);
    // Enough frames for `seconds` of real time to pass (rounded up to whole frames).
    void StepSeconds(float seconds, float realDelta = FRAME_TIME);

    // A fresh, empty directory for this test (removed at the end).
    const std::filesystem::path& TempDir();

    bool LogContains(engine::LogType type, const std::string& fragment) const { return engine::Log::Contains(type, fragment); }

private:
    std::unique_ptr<engine::Engine> _engine;
    engine::PointerInput* _pointers = nullptr;
    std::filesystem::path _tempDir;
};

}  // namespace testing_support
