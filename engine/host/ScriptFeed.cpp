/*
 * Hands a parsed script to the engine frame by frame. Take moves one index through each of the
 * pointer, key and click lists, so frames must be asked for in rising order; pointer events and
 * clicks go to the caller's list, keys straight to the keyboard. A click that finds no element
 * sets `_problem`, which stops all feeding from then on and makes HeadlessHost end its loop.
 * FrameTime uses no index and can be asked for any frame.
 */
#include "engine/host/ScriptFeed.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The screen centre of the element at `path` in `scene`, or false with the reason there is none.
bool ElementCentre(const Scene& scene, const std::string& path, Vec2& centre, std::string& why) {
    const SceneObject* object = scene.Find(path);
    if (!object) {
        why = "no object \"" + path + "\" in the scene \"" + scene.Name() + "\"";
        return false;
    }
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect || !rect->IsOnScreen()) {
        why = "\"" + path + "\" is no element on the screen (a click needs a rectangle on a screen-space canvas)";
        return false;
    }
    centre = rect->ScreenRect().Center();
    return true;
}

}  // namespace

bool ScriptFeed::Take(std::int64_t frame, Engine& engine, std::vector<PointerEvent>& pointers, std::vector<ScriptedKeyEvent>* keysFed) {
    if (!_problem.empty()) return false;
    const std::vector<ScriptedPointerEvent>& scripted = _script.pointers;
    while (_nextPointer < scripted.size() && scripted[_nextPointer].frame <= frame) pointers.push_back(scripted[_nextPointer++].event);
    const std::vector<ScriptedKeyEvent>& keys = _script.keys;
    // `<=` rather than `==` here and in the other loops, so that entries of a frame that was
    // passed over are still fed, late.
    if (_nextKey < keys.size() && keys[_nextKey].frame <= frame) {
        KeyboardMouseInput& keyboard = KeyboardMouseInput::Of(engine);
        for (; _nextKey < keys.size() && keys[_nextKey].frame <= frame; ++_nextKey) {
            const ScriptedKeyEvent& key = keys[_nextKey];
            key.down ? keyboard.KeyDown(key.key) : keyboard.KeyUp(key.key);
            // Noted under the frame it was fed in, which may be later than the one in the script.
            if (keysFed) keysFed->push_back({frame, key.key, key.down});
        }
    }
    const Scene& scene = engine.ActiveScene();
    const std::vector<ScriptedClick>& clicks = _script.clicks;
    for (; _nextClick < clicks.size() && clicks[_nextClick].frame <= frame; ++_nextClick) {
        const ScriptedClick& click = clicks[_nextClick];
        Vec2 centre;
        std::string why;
        if (!ElementCentre(scene, click.path, centre, why)) {
            // The pointer events and keys of this frame have already been handed out by now; only
            // this click and those after it are held back.
            _problem = click.where + ": " + why;
            return false;
        }
        // Press and release go into the same frame at the same point, after the script's own
        // pointer events of that frame.
        pointers.push_back({PointerEvent::Kind::Down, PointerScript::CLICK_POINTER, centre});
        pointers.push_back({PointerEvent::Kind::Up, PointerScript::CLICK_POINTER, centre});
    }
    return true;
}

std::optional<float> ScriptFeed::FrameTime(std::int64_t frame) const {
    const std::vector<ScriptedFrameTime>& times = _script.frameTimes;
    const auto after =
        std::upper_bound(times.begin(), times.end(), frame, [](std::int64_t f, const ScriptedFrameTime& t) { return f < t.frame; });
    // `after` is the first entry later than `frame`, so the one before it is the only candidate.
    // With entries at 2, 5 and 5, frame 5 gets the second 5 (the later line wins) and frame 4
    // finds 2 and gets nothing. The test against begin() also covers an empty list.
    if (after == times.begin() || std::prev(after)->frame != frame) return std::nullopt;
    return std::prev(after)->seconds;
}

}  // namespace engine
