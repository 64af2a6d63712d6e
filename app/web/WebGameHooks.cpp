// What the browser test asks the page that plays, beside the hooks of WebMain.cpp: answers as
// JSON text, valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "WebGame.h"

extern "C" {

// See WebGame::ScreenReport; null before the game has started.
EMSCRIPTEN_KEEPALIVE const char* RiposteScreen() {
    static std::string text;
    text = WebGame::Playing() ? WebGame::Playing()->ScreenReport() : "null";
    return text.c_str();
}

// See WebGame::ElementReport; `path` as a script's click names an element ("HUD/Pause Button").
EMSCRIPTEN_KEEPALIVE const char* RiposteElement(const char* path) {
    static std::string text;
    text = WebGame::Playing() && path ? WebGame::Playing()->ElementReport(path) : "null";
    return text.c_str();
}

}  // extern "C"
