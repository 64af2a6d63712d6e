/*
 * Copies the in-memory folder out to the browser's storage and logs what goes wrong. Persist asks
 * LoadError first and starts a copy only when that gives no error. The busy and again flags on the
 * page's storage object keep copies from overlapping.
 */
#include "engine/host/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"

extern "C" {

// Called by the page when copying the folder out failed.
EMSCRIPTEN_KEEPALIVE void RiposteStoragePersistFailed(const char* reason) {
    engine::Log::Error(std::string("The settings couldn't be kept in the browser's storage: ") + reason +
                       "; they are lost when the page closes");
}

}  // extern "C"

namespace engine::web {

namespace {

EM_JS(char*, StorageLoadError, (), {
    var storage = Module["riposteStorage"];
    var error = storage ? storage.loadError : "the browser's storage was not set up";
    return error ? stringToNewUTF8(error) : 0;
});

EM_JS(void, StoragePersist, (), {
    var storage = Module["riposteStorage"];
    if (storage.busy) {
        // Two or more requests during one copy set the same flag, so a single further copy picks
        // up the writes of them all.
        storage.again = true;
        return;
    }
    storage.busy = true;
    var done = function(error) {
        if (error) {
            var reason = stringToNewUTF8(String(error.message || error.name || ("error " + error.errno)));
            _RiposteStoragePersistFailed(reason);
            _free(reason);
        }
        if (storage.again) {
            storage.again = false;
            // The argument false syncs from memory to the store; busy stays true until this second
            // copy ends.
            FS.syncfs(false, done);
        } else {
            storage.busy = false;
        }
    };
    FS.syncfs(false, done);
});

}  // namespace

std::string BrowserStorage::LoadError() {
    char* error = StorageLoadError();
    if (!error) return {};
    std::string text(error);
    // stringToNewUTF8 allocated the text on the program's heap, so it is freed once copied.
    std::free(error);
    return text;
}

void BrowserStorage::Persist() {
    if (const std::string error = LoadError(); !error.empty()) {
        Log::Error("The settings aren't kept in the browser's storage: it couldn't be read at start (" + error +
                   ") and what it holds is not written over");
        return;
    }
    // A missing storage object also counts as a load error, so the script can read storage.busy
    // unchecked.
    StoragePersist();
}

}  // namespace engine::web
