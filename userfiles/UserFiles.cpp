// What the disk's store and the browser's share: where the program's files
// live, and the line a failed save gives.
#include "userfiles/UserFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace {
const char PROGRAM[] = "zelvane21";
} // namespace

std::string UserFolder(const char* variable, const char* homeFallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + PROGRAM;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0])
        return std::string();
    return std::string(home) + "/" + homeFallback + "/" + PROGRAM;
}

void ReportSaveFailure(const char* what, const std::string& path, const char* reason) {
    std::fprintf(stderr, "%s: cannot save %s%s%s: %s\n", PROGRAM, what, path.empty() ? "" : " to ",
                 path.c_str(), reason);
}

void ReportSaveFailure(const char* what, const UserFileError& failure) {
    ReportSaveFailure(what, failure.path, std::strerror(failure.error));
}
