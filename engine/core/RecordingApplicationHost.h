#pragma once
// An application host that only writes down what it was asked: headless runs and tests.
#include <string>
#include <vector>

#include "engine/core/IApplicationHost.h"

namespace engine {

class RecordingApplicationHost : public IApplicationHost {
public:
    void Quit() override;
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;

    int QuitRequests() const { return _quitRequests; }
    bool CursorLocked() const { return _cursorLocked; }
    bool CursorVisible() const { return _cursorVisible; }
    // Every request in order: "quit", "lock", "unlock", "show", "hide".
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    int _quitRequests = 0;
    bool _cursorLocked = false;
    bool _cursorVisible = true;
    std::vector<std::string> _requests;
};

}  // namespace engine
