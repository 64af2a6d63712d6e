#pragma once
// What game code may ask of the program it runs in: to open a web address, to quit, and how the
// cursor behaves. The host (the window, later the browser; the headless runner records) implements
// it; game code reaches it through the Application system and makes no platform call of its own.
#include <string>

namespace engine {

class IApplicationHost {
public:
    virtual ~IApplicationHost() = default;
    // Given only addresses that Application::IsWebAddress accepted.
    virtual void OpenWebAddress(const std::string& url) = 0;
    // The host ends the program after the current frame; asking again changes nothing.
    virtual void Quit() = 0;
    // A locked cursor stays in the middle of the window and reports only relative movement.
    virtual void SetCursorLocked(bool locked) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
};

}  // namespace engine
