#pragma once
// The host application of headless runs and tests: it opens and quits nothing, and keeps what
// was asked, in order.
#include <string>
#include <vector>

#include "engine/core/IHostApplication.h"

namespace engine {

class RecordingHostApplication : public IHostApplication {
public:
    // The web addresses that reached the host (refused ones never do).
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    int QuitRequests() const { return _quitRequests; }

protected:
    void OpenWebAddress(const std::string& url) override { _openedUrls.push_back(url); }
    void RequestQuit() override { ++_quitRequests; }

private:
    std::vector<std::string> _openedUrls;
    int _quitRequests = 0;
};

}  // namespace engine
