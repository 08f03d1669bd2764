// The running program's folder and its data folder, as the platform instance
// starts with them (a test may point the instance elsewhere).
#include "platform/core/ProgramFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string PlatExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return "";
        // A result that fills the buffer may have been cut short.
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string PlatDefaultProgramFolder() {
    std::string exe = PlatExecutablePath();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// A build tree keeps the program's files in "data" beside the executable;
// an installed program finds them in the install's share folder.
std::string PlatDefaultDataFolder() {
    std::string program = PlatDefaultProgramFolder();
    struct stat st;
    if (!program.empty() && stat((program + "/data").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return program + "/data";
    return ZELVANE_DATADIR;
}
