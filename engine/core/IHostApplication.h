#pragma once
// What the game asks of the application around it: open a web address in the system's browser,
// and quit. A host (the window, later the browser) adds its own implementation to the engine
// before the first scene runs; without one the engine records the requests
// (RecordingHostApplication), which is what headless runs and tests see.
//
// Only web addresses get through: OpenUrl checks the address before a host sees it, so no host
// can be handed a file path, a custom scheme or a command line by the content.
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class IHostApplication : public EngineSystem {
public:
    // The engine's host application; a recording one is added on first use when no host set one.
    static IHostApplication& Of(Engine& engine);

    // True for an absolute http or https address with a host part and no spaces or control
    // characters; anything else is refused.
    static bool IsWebAddress(std::string_view address);

    // Opens `url` when it is a web address; otherwise logs a warning and opens nothing. False
    // when refused.
    bool OpenUrl(const std::string& url);
    // Asks the application to end after the current frame (the host decides how).
    void Quit() { RequestQuit(); }

protected:
    // Given web addresses only.
    virtual void OpenWebAddress(const std::string& url) = 0;
    virtual void RequestQuit() = 0;
};

}  // namespace engine
