// The help viewer in a browser build: the site holds the help pages as the
// program's data folder does (zelvane.htm, de/zelvane.htm), so a page opens
// in a new tab by its path in that folder, relative to the game's page.
// Nothing else is started.
#include "platform/loader/Process.h"

#include "platform/core/Platform.h"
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

// The page's path in the program's folder that holds it ("de/zelvane.htm"),
// or its name where it lies in none of them.
std::string SitePath(const std::string& path) {
    if (PlatIsActive())
        for (const std::string& folder : Plat().fileFolders)
            if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
                path[folder.size()] == '/')
                return path.substr(folder.size() + 1);
    return path.substr(path.rfind('/') + 1);
}

} // namespace

bool PlatShowPage(const std::string& path, const std::string& fragment) {
    std::string address = SitePath(path);
    if (OpenTab((address + fragment).c_str()))
        return true;
    PlatReportProblem("the browser did not open " + address + " in a new tab");
    return false;
}
