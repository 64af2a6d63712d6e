#include "engine/host/web/BrowserFiles.h"

#include <emscripten/emscripten.h>

#include <utility>

// The page's side, in BrowserFiles.js.
extern "C" {
void RiposteDownloadText(const char* name, const char* text);
void RipostePickFile(const char* accept, double maxBytes, const char* into);
}

namespace {

engine::web::BrowserFiles::Picked& Pending() {
    static engine::web::BrowserFiles::Picked picked;
    return picked;
}

}  // namespace

extern "C" {

// Called by the page once a picked file is copied, or refused.
EMSCRIPTEN_KEEPALIVE void RiposteFilePicked(const char* name, const char* error) {
    if (Pending()) Pending()(name ? name : "", error ? error : "");
}

}  // extern "C"

namespace engine::web {

void BrowserFiles::Download(const std::string& name, const std::string& text) { RiposteDownloadText(name.c_str(), text.c_str()); }

void BrowserFiles::Pick(const std::string& accept, std::size_t maxBytes, const std::filesystem::path& into, Picked picked) {
    Pending() = std::move(picked);
    RipostePickFile(accept.c_str(), static_cast<double>(maxBytes), into.string().c_str());
}

}  // namespace engine::web
