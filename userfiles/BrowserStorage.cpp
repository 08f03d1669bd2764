// The user's folders in the browser's storage (see BrowserStorage.h).
#include "userfiles/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// The JavaScript in the EM_JS bodies uses function expressions, not arrows,
// whose "=>" the formatter would split.
EM_ASYNC_JS(void, MountAndLoad, (const char* home), {
    const folder = UTF8ToString(home);
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        err("zelvane21: cannot keep files in the browser's storage: " + e);
        return;
    }
    await new Promise(function(resolve) {
        function loaded(failure) {
            if (failure)
                err("zelvane21: cannot read the browser's storage: " + failure);
            // Resolves after a failure too, or the program would sleep here forever.
            resolve();
        }
        // With true the storage is copied into memory; WriteBack passes false for the other way.
        FS.syncfs(true, loaded);
    });
});

// Runs one sync at a time. Calls made meanwhile only set a flag, so three of them lead to a single
// further sync, started when the running one ends, even if that one failed.
EM_JS(void, WriteBack, (), {
    if (Module.zelvaneWriting) {
        Module.zelvaneWriteAgain = true;
        return;
    }
    function written(failure) {
        Module.zelvaneWriting = false;
        if (failure)
            err("zelvane21: cannot save to the browser's storage: " + failure);
        if (Module.zelvaneWriteAgain) {
            // Cleared before the new sync starts, so a request made during it is kept for another
            // round.
            Module.zelvaneWriteAgain = false;
            write();
        }
    }
    function write() {
        Module.zelvaneWriting = true;
        FS.syncfs(false, written);
    }
    write();
});

} // namespace

void OpenBrowserStorage() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        MountAndLoad(home);
}

void PersistBrowserStorage() {
    WriteBack();
}
