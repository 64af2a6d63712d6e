#pragma once
// The engine's door to its application host. Until a host is set, requests go to a recording
// host of the system's own, so that a headless run or a test can read them back.
//
// Only web addresses get through: OpenUrl checks the address before any host sees it, so no host
// can be handed a file path, a custom scheme or a command line by the content.
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/RecordingApplicationHost.h"

namespace engine {

class Engine;

class Application : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Application;
    explicit Application(Engine& engine) { (void)engine; }
    // The engine's application, added on first use.
    static Application& Of(Engine& engine);

    // The host that carries requests out; it must outlive this engine, or be replaced first.
    void SetHost(IApplicationHost& host) { _host = &host; }
    // Back to the system's own recording host (a host that ends its run calls this).
    void ResetHost() { _host = &_recording; }
    IApplicationHost& Host() const { return *_host; }
    // The system's own recording host (what it records while no other host is set).
    const RecordingApplicationHost& Recorded() const { return _recording; }

    // True for an absolute http or https address with a host part and no spaces or control
    // characters; anything else is refused.
    static bool IsWebAddress(std::string_view address);
    // Opens `url` when it is a web address; otherwise logs a warning and opens nothing. False
    // when refused.
    bool OpenUrl(const std::string& url);
    void Quit() { _host->Quit(); }
    void SetCursorLocked(bool locked) { _host->SetCursorLocked(locked); }
    void SetCursorVisible(bool visible) { _host->SetCursorVisible(visible); }

private:
    RecordingApplicationHost _recording;
    IApplicationHost* _host = &_recording;
};

}  // namespace engine
