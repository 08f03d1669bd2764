// The help viewer in a browser build: the page ships beside the game's own
// web page, so it opens in a new tab by its name. Nothing else is started,
// so there are no children to reap.
#include "platform/loader/Process.h"

#include "platform/loader/Paths.h"

#include <emscripten/emscripten.h>

namespace {

// Opens `address`, relative to the game's page, in a new tab that cannot
// reach back into the game; false when the browser refused (a pop-up blocker).
EM_JS(int, OpenTab, (const char* address), {
    const tab = window.open(UTF8ToString(address), "_blank");
    if (!tab)
        return 0;
    tab.opener = null;
    return 1;
});

} // namespace

void PlatReapFinishedChildren() {}

bool PlatShowPage(const std::string& path, const std::string& fragment) {
    std::string name = path.substr(path.rfind('/') + 1);
    if (OpenTab((name + fragment).c_str()))
        return true;
    PlatReportProblem("the browser did not open " + name + " in a new tab");
    return false;
}
