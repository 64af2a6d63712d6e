// The game's entry in a browser page: starts the game once the page's files and stored settings
// are there (the runtime waits for both before main), then hands the loop to the browser's
// animation frames and returns.
#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "GameTypes.h"
#include "WebEditor.h"
#include "WebGame.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

namespace {

WebGame* game = nullptr;      // lives as long as the page
WebEditor* editor = nullptr;  // instead of the game, with "?edit"

// The page's sentence of `kind` (tools/web/shell.html), over the canvas for good: the console is
// not where a player looks.
EM_JS(void, StopOnPage, (const char* kind), { Module["riposteStop"](UTF8ToString(kind)); });
// Whether the browser gives a WebGL 2 context at all: the page checked as it downloaded, so a
// window that got none is either a browser that has since refused one or a canvas refused alone.
EM_JS(int, PageHasWebGl2, (), { return Module["riposteHasWebGl2"]() ? 1 : 0; });

// The page's clock at the first drawn frame, for whoever measures the start (the browser test),
// and the page's cue that the game plays.
EM_JS(void, MarkFirstFrame, (), {
    Module["firstFrameAt"] = performance.now();
    Module["onFirstFrame"]();
});

void AfterFrame() {
    static bool first = true;
    if (first) MarkFirstFrame();
    first = false;
}

void AnimationFrame() {
    const bool running = game->Frame();
    AfterFrame();
    if (!running) {
        emscripten_cancel_main_loop();
        std::cerr << "riposte: the game has ended; reload the page to play again\n";
        StopOnPage("ended");
    }
}

void StopAtStart(const std::string& error, bool contentFailed) {
    std::cerr << "riposte: " << error << "\n";
    StopOnPage(contentFailed ? "damaged" : PageHasWebGl2() ? "graphics" : "noWebGl2");
}

void EditorAnimationFrame() {
    editor->Frame();
    AfterFrame();
}

// The page's address asks for these: "?record" keeps the input, "?seed=N" seeds the random
// numbers, "?autoplay" lets a bot play, "?edit" opens the level editor instead of the game.
EM_JS(int, QueryHas, (const char* name), { return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0; });
// JavaScript, kept from the formatter: it would split `!==` and `===`, which breaks the page.
// clang-format off
EM_JS(double, QueryNumber, (const char* name, double fallback), {
    var text = new URLSearchParams(location.search).get(UTF8ToString(name));
    var value = Number(text);
    return text !== null && String(value) === text && Number.isInteger(value) && value >= 0 && value <= 4294967295 ? value : fallback;
});
// clang-format on

}  // namespace

extern "C" {

// The input so far, for a test that replays it natively (the page keeps it only with "?record").
EMSCRIPTEN_KEEPALIVE const char* RiposteRecording() {
    static std::string text;
    text = game ? game->Recording() : std::string();
    return text.c_str();
}

// Where the game is: the build index of the scene that plays (-1 before the start) and the levels
// won in this visit.
EMSCRIPTEN_KEEPALIVE int RiposteSceneIndex() { return game && game->Started() ? game->SceneIndex() : -1; }
EMSCRIPTEN_KEEPALIVE int RiposteLevelsWon() { return game && game->Started() ? game->LevelsWon() : 0; }

// See WebEditor::Report; null unless the page edits ("?edit").
EMSCRIPTEN_KEEPALIVE const char* RiposteEditor() {
    static std::string text;
    text = editor ? editor->Report() : "null";
    return text.c_str();
}

}  // extern "C"

int main() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Shared());
    RegisterGameTypes(engine::TypeRegistry::Shared());
    if (QueryHas("edit") != 0) {
        editor = new WebEditor();
        std::string error;
        if (!editor->Start(error)) {
            StopAtStart(error, editor->ContentFailed());
            return 1;
        }
        emscripten_set_main_loop(EditorAnimationFrame, 0, false);
        return 0;
    }
    WebGame::Settings settings;
    settings.record = QueryHas("record") != 0;
    settings.autoplay = QueryHas("autoplay") != 0;
    settings.seed = static_cast<std::uint32_t>(QueryNumber("seed", settings.seed));
    game = new WebGame();
    std::string error;
    if (!game->Start(settings, error)) {
        StopAtStart(error, game->ContentFailed());
        return 1;
    }
    // 0: at the browser's animation frames, paced by the display.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    return 0;
}
