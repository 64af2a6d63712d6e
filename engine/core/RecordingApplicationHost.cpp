/*
 * Carries nothing out: each call updates its own state (address list, quit count or cursor flag)
 * and appends a word to one shared list, which keeps the order across different kinds of request.
 */
#include "engine/core/RecordingApplicationHost.h"

namespace engine {

void RecordingApplicationHost::OpenWebAddress(const std::string& url) {
    _openedUrls.push_back(url);
    _requests.emplace_back("open");
}

void RecordingApplicationHost::Quit() {
    ++_quitRequests;
    _requests.emplace_back("quit");
}

void RecordingApplicationHost::SetCursorLocked(bool locked) {
    _cursorLocked = locked;
    _requests.emplace_back(locked ? "lock" : "unlock");
}

void RecordingApplicationHost::SetCursorVisible(bool visible) {
    _cursorVisible = visible;
    _requests.emplace_back(visible ? "show" : "hide");
}

}  // namespace engine
