#include "engine/core/Application.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Application& Application::Of(Engine& engine) { return engine.GetOrAddSystem<Application>(); }

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool Application::IsWebAddress(std::string_view address) {
    std::size_t afterScheme = 0;
    if (StartsWithNoCase(address, "https://")) {
        afterScheme = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        afterScheme = 7;
    } else {
        return false;
    }
    // A host part must follow: "https://" alone, or "https:///path", names no site.
    if (afterScheme >= address.size() || address[afterScheme] == '/') return false;
    // Spaces and control characters are not part of any address; a host that hands the address
    // on as text must not see them.
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool Application::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    _host->OpenWebAddress(url);
    return true;
}

}  // namespace engine
