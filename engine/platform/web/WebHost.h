#pragma once
// The host of the game in a browser page. The page's animation frames drive the loop (the
// browser, not the host, paces them); the window host underneath turns the canvas's touch and
// mouse events into pointer events and draws. While the page is hidden no frame runs, and the
// time it was hidden is not counted as game time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/IApplicationHost.h"
#include "engine/platform/IHost.h"

namespace engine::sdl {
class WindowHost;
}  // namespace engine::sdl

namespace engine::web {

class WebHost : public IHost, public IApplicationHost {
public:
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
