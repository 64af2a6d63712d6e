#pragma once
// The game's own content (content/) in a test world, installed as the program installs it: the
// shared assets, sounds and templates, then the scenes of the build in build order. Helpers find
// the parts of a loaded level and press its controls where the layout puts them on the screen.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace testing_support {

inline const std::filesystem::path GAME_CONTENT = RIPOSTE_CONTENT_DIR;

class GameContent {
public:
    // Installs the build into `engine`; a content fault throws engine::ContentError.
    static void Install(engine::Engine& engine) {
        const engine::ContentBuild build = engine::ContentBuild::Read(GAME_CONTENT);
        build.ReadShared(engine);
        build.AddScenes(engine);
    }

    // The component of type T on the object at `path` of the active scene; throws when either is missing.
    template <class T>
    static T& Find(engine::Engine& engine, const std::string& path) {
        engine::SceneObject* object = engine.ActiveScene().Find(path);
        if (object == nullptr) throw std::runtime_error("the level has no object " + path);
        T* component = object->GetComponent<T>();
        if (component == nullptr) throw std::runtime_error("the object " + path + " lacks the component looked for");
        return *component;
    }

    // The centre of the element at `path`, in screen pixels.
    static engine::Vec2 CentreOf(engine::Engine& engine, const std::string& path) {
        const engine::Rect rect = Find<engine::RectTransform>(engine, path).ScreenRect();
        return rect.min + rect.size * 0.5f;
    }

    // A press and a release at `at` (screen pixels), delivered in the next frame of `engine`.
    static void Click(engine::Engine& engine, engine::Vec2 at) {
        auto& pointers = engine.GetOrAddSystem<engine::PointerInput>();
        pointers.PointerDown(0, at);
        pointers.PointerUp(0, at);
        engine.Frame(TestWorld::FRAME_TIME);
    }
    // The same at the centre of the element at `path`.
    static void Click(engine::Engine& engine, const std::string& path) { Click(engine, CentreOf(engine, path)); }
};

}  // namespace testing_support
