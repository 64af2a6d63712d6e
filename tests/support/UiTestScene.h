#pragma once
// A screen-space canvas over a screen of a chosen size, with elements placed by pixel rectangles,
// and pointer helpers that deliver a press and a release in one frame.
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace testing_support {

class UiTestScene {
public:
    explicit UiTestScene(TestWorld& world, int width = 1000, int height = 2000) : _world(world) {
        engine::Screen::SetSize(width, height, world.Scene());
        _canvas = &world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    }
    ~UiTestScene() { engine::Screen::Reset(); }

    engine::Canvas& Canvas() { return *_canvas; }

    // An element whose rectangle is `pixels`, measured from the lower-left corner of its parent
    // (the canvas unless given).
    engine::SceneObject& AddElement(const std::string& name, engine::Rect pixels, engine::Transform* parent = nullptr) {
        return AddElementTo(_world.Scene(), name, pixels, parent ? *parent : _canvas->GetTransform());
    }
    // The same in any scene (one being built by a scene builder, say), under `parent`.
    static engine::SceneObject& AddElementTo(engine::Scene& scene, const std::string& name, engine::Rect pixels,
                                             engine::Transform& parent) {
        engine::SceneObject& object = scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(pixels.size);
        rect.SetAnchoredPosition(pixels.min);
        return object;
    }
    template <class T>
    T& Add(const std::string& name, engine::Rect pixels, engine::Transform* parent = nullptr) {
        return AddElement(name, pixels, parent).AddComponent<T>();
    }

    // A press and a release at the same point, delivered in the next frame.
    void Click(engine::Vec2 at, int pointer = 0) { Click(at, at, pointer); }
    void Click(engine::Vec2 down, engine::Vec2 up, int pointer = 0) {
        _world.Pointers().PointerDown(pointer, down);
        _world.Pointers().PointerUp(pointer, up);
        _world.StepFrame();
    }

private:
    TestWorld& _world;
    engine::Canvas* _canvas = nullptr;
};

}  // namespace testing_support
