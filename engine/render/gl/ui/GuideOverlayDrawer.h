#pragma once
// The debug overlay as data: hidden at first, F1 shows and hides it; shown, it asks every active
// component of the scene for its guides (and the keys for the legend, F1 among them) and turns
// them into lines of a few pixels through the main camera, clipped at its near plane. Without a
// main camera there is nothing to see them by.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Guides.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine {
class Camera;
class KeyboardMouseInput;
class Scene;
}  // namespace engine

namespace engine::gl {

class GuideOverlayDrawer {
public:
    static constexpr float LINE_WIDTH = 2.0f;  // drawable pixels

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Toggles on a press of F1 in this frame.
    void Update(const KeyboardMouseInput& input);
    // A key of another of the window's developer aids, listed in the legend after F1.
    void AddAidKey(std::string_view keys, std::string_view action) { _aidKeys.push_back({std::string(keys), std::string(action)}); }
    // Guides of the window's own drawn after the scene's (a tool's handles), called at each build.
    void SetToolGuides(std::function<void(Guides&)> draw) { _toolGuides = std::move(draw); }
    // Replaces `list` with the scene's guides (empty while hidden). `whiteUv` samples full coverage.
    void Build(Scene& scene, Vec2 screenSize, Vec2 drawableSize, Vec2 whiteUv, UiDrawList& list);
    // The same seen through `camera`, which may be of another scene (an editor's, over a level).
    void Build(Scene& scene, const Camera* camera, Vec2 screenSize, Vec2 drawableSize, Vec2 whiteUv, UiDrawList& list);
    // The guides gathered by the last build.
    const Guides& LastGuides() const { return _guides; }

private:
    bool _visible = false;
    Guides _guides;
    std::vector<GuideKey> _aidKeys;
    std::function<void(Guides&)> _toolGuides;
};

}  // namespace engine::gl
