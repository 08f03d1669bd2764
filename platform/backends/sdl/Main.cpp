// The program's start on a desktop: reads the device's options, opens the
// desktop window and runs the application on the platform over it.
#include "platform/afx/AppEntry.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

const char* ProgramName(const char* argv0) {
    if (!argv0 || !*argv0)
        return "zelvane21";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

void PrintUsage(std::FILE* out, const char* program) {
    std::fprintf(out, "usage: %s [--dpi=N] [--landscape | --portrait] [--zoom=N]\n", program);
}

void PrintHelp(const char* program) {
    PrintUsage(stdout, program);
    std::fputs("  --dpi=N       the device's screen density, 48 to 480 (default 192)\n"
               "  --landscape   hold the device sideways\n"
               "  --portrait    hold it upright (default)\n"
               "  --zoom=N      enlarge the screen N times on the desktop, 1 to 8\n"
               "                (default: the largest that fits)\n"
               "The environment may set the same: ZELVANE_DPI, ZELVANE_ORIENTATION\n"
               "(portrait or landscape) and ZELVANE_ZOOM; options win over it.\n"
               "Ctrl+R turns the device a quarter.\n",
               stdout);
}

} // namespace

int main(int argc, char** argv) {
    const char* program = ProgramName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp(program);
            return 0;
        }

    DeviceOptions options;
    std::string error;
    if (!ParseDeviceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        PrintUsage(stderr, program);
        return 2;
    }

    try {
        SdlBackend backend(options);
        PlatformContext plat(options, backend);
        return AfxWinMain();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}
