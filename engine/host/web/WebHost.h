#pragma once
// The host of the game in a browser page. The page's animation frames drive the loop (the
// browser, not the host, paces them); the window host underneath turns the canvas's touch and
// mouse events into pointer events and draws. While the page is hidden no frame runs, and the
// time it was hidden is not counted as game time.
//
// The page's own part (WebHost.js) caps the pixel ratio the canvas is drawn at, so that a phone's
// screen costs what a ratio of 2 costs; the scene's drawing scale follows the interval between
// animation frames. Before each frame the host passes the browser's safe-area insets to the
// screen (in CSS pixels, the units of the window and of its pointer events), the drag unit of a
// CSS pixel (a touch screen's is about 1/160 inch, see DragUnits.h), and makes a
// touch the system took away (a touchcancel) a cancel rather than a release.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/IApplicationHost.h"
#include "engine/host/IHost.h"

namespace engine::sdl {
class WindowHost;
}  // namespace engine::sdl

namespace engine::web {

class WebHost : public IHost, public IApplicationHost {
public:
    // Drag units of a CSS pixel where the main pointer is a finger: 96 units to the inch, about
    // 160 CSS pixels to the inch on phones and tablets. A mouse's CSS pixel is taken as 1/96
    // inch, as a desktop window's pixel is.
    static constexpr float TOUCH_DRAG_UNITS_PER_PIXEL = 96.0f / 160.0f;
    // The drawing scale is stepped down only when frames come this much slower than the target,
    // and may step up while they come at most this much slower: a display's own 60 Hz pacing
    // never steps it down.
    static constexpr float SLOWER_THAN_TARGET = 1.25f;
    static constexpr float FASTER_THAN_TARGET = 1.1f;

    explicit WebHost(sdl::WindowHost& window);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Whether the page is hidden (another tab, a locked phone): then the caller runs no frame.
    bool Paused() const { return _hidden; }

    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override;
    bool EndFrame() override;

    // In a new tab that cannot reach back into this page.
    void OpenWebAddress(const std::string& url) override;
    // A page cannot close its own tab: the loop ends and the page says so.
    void Quit() override { _quit = true; }
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;

    // Called by the page's visibility callback.
    void SetHidden(bool hidden);

private:
    sdl::WindowHost& _window;
    bool _hidden = false;
    bool _quit = false;
};

}  // namespace engine::web
