#pragma once
// An application host that only writes down what it was asked: headless runs and tests.
#include <string>
#include <vector>

#include "engine/core/IApplicationHost.h"

namespace engine {

class RecordingApplicationHost : public IApplicationHost {
public:
    void OpenWebAddress(const std::string& url) override;
    void Quit() override;
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;

    // The web addresses that reached the host (refused ones never do).
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    int QuitRequests() const { return _quitRequests; }
    bool CursorLocked() const { return _cursorLocked; }
    bool CursorVisible() const { return _cursorVisible; }
    // Every request in order: "open", "quit", "lock", "unlock", "show", "hide".
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::vector<std::string> _openedUrls;
    int _quitRequests = 0;
    bool _cursorLocked = false;
    bool _cursorVisible = true;
    std::vector<std::string> _requests;
};

}  // namespace engine
