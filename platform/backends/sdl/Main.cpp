// The program's start on a desktop: reads the command line, answers --help
// and --version without a display, or settles the window from the command
// line, the environment and the settings kept from earlier runs, opens the
// desktop window and runs the application on the platform over it. A file
// too large for the user's limit is a failed save, not the program's end.
#include "platform/afx/AppEntry.h"
#include "platform/backends/sdl/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "platform/backends/sdl/BrowserBackend.h"

#include <emscripten/emscripten.h>
#endif
#include "platform/backends/sdl/Settings.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"
#include "platform/loader/ProgramVersion.h"
#include "userfiles/UserFiles.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The program's name as its version line gives it, whatever it was started as.
const char* const PROGRAM = "zelvane21";

// A desktop's window, or a web page's canvas.
#ifdef __EMSCRIPTEN__
using Backend = BrowserBackend;

// Marks a step of the start on the page's timeline, where measurements of
// the start find it (web/tests/first-frame-time.mjs).
EM_JS(void, MarkStart, (const char* step), { performance.mark("zelvane:" + UTF8ToString(step)); });

// The program's end once main has returned. A main that slept returns inside
// the callback that woke it, where emscripten does not end the runtime by
// itself (only a later callback of its own would, and none may come): the
// end is asked for at once, from a callback of emscripten's, which ends the
// runtime and tells the page (Module.onExit) when nothing else keeps it.
EM_JS(void, EndAfterMain, (int status), {
    EXITSTATUS = status;
    setTimeout(function() { callUserCallback(function(){}); });
});
#else
using Backend = SdlBackend;

// A desktop's start has no page to mark, and its main returns to the C library.
void MarkStart(const char*) {}
void EndAfterMain(int) {}
#endif

const char* ProgramName(const char* argv0) {
    if (!argv0 || !*argv0)
        return PROGRAM;
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

void PrintUsage(std::FILE* out, const char* program) {
    std::fprintf(out, "usage: %s [--dpi N] [--landscape | --portrait] [--zoom N]\n", program);
}

void PrintHelp(const char* program) {
    PrintUsage(stdout, program);
    std::fputs("Play Zelvane 21 on an emulated handheld's screen.\n"
               "\n"
               "  --dpi N, --dpi=N    the device's screen density, 48 to 480 (default 192)\n"
               "  --landscape         hold the device sideways\n"
               "  --portrait          hold it upright (default)\n"
               "  --zoom N, --zoom=N  a window of the screen N times enlarged, 1 to 8\n"
               "                      (default: nine tenths of the display)\n"
               "  -h, --help          show this help and exit\n"
               "  -V, --version       show the program's version and exit\n"
               "\n"
               "The environment may set the same: ZELVANE_DPI, ZELVANE_ORIENTATION\n"
               "(portrait or landscape) and ZELVANE_ZOOM; options win over it.\n"
               "Ctrl+R turns the device a quarter.\n",
               stdout);
}

// The version the program's own version resource states.
int PrintVersion() {
    std::string version = PlatProgramVersion();
    if (version.empty()) {
        std::fprintf(stderr, "%s: the program's version resource is missing or damaged\n", PROGRAM);
        return 1;
    }
    std::printf("%s %s\n", PROGRAM, version.c_str());
    return 0;
}

// The window this start opens. What the command line and the environment gave
// is kept for the next start, which they leave to the settings otherwise.
StartWindow SettleStart(const DeviceOptions& parsed) {
    GivenAtStart given = GivenIn(parsed);
    SdlSettings saved = LoadSettings();
    SdlSettings chosen = ChosenAtStart(saved, given, parsed);
    if (chosen != saved)
        SaveSettings(chosen);
    return ApplySettings(parsed, given, saved);
}

// What the window is now, to be opened so by the next start: the plain
// window's zoom, or its size where the user sized it, apart from maximised
// and fullscreen. The density and the orientation only where the user chose
// them (at this start or an earlier one, or by turning the device): what the
// start chose to fit this screen, the next start chooses for its own.
SdlSettings WindowNow(const Device& device, const SdlBackend& backend, const StartWindow& start) {
    SdlSettings now{std::nullopt, std::nullopt, std::nullopt, backend.Fullscreen()};
    if (start.options.dpiGiven)
        now.dpi = device.Dpi();
    if (start.options.orientationGiven || device.IsLandscape() != start.options.landscape)
        now.landscape = device.IsLandscape();
    if (!backend.HasPlainWindow())
        return now;
    if (int zoom = backend.PlainZoom()) {
        now.zoom = zoom;
    } else {
        now.width = backend.PlainSize().w;
        now.height = backend.PlainSize().h;
    }
    now.maximized = backend.Maximized();
    return now;
}

int Run(StartWindow& start, const char* program) {
    try {
#ifdef __EMSCRIPTEN__
        Backend backend(start.options);
        MarkStart("canvas made");
#else
        Backend backend(start.options, window_fit::Size{start.width, start.height});
#endif
        PlatformContext plat(start.options, backend);
        backend.SetMaximized(start.maximized);
        backend.SetFullscreen(start.fullscreen);
        // What the user changes while playing is what the next start opens;
        // a size dragged by the frame, which changes at every step of the
        // drag, is saved once, at the end. A run that changed nothing
        // leaves the file as it found it.
        SdlSettings last = WindowNow(plat.device, backend, start);
        auto save = [&] {
            SdlSettings now = WindowNow(plat.device, backend, start);
            if (now != last)
                SaveSettings(now);
            last = now;
        };
        backend.OnChange(save);
        int status = AfxWinMain();
        save();
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails (EFBIG) instead of
    // ending the program: the stores say the save failed, as for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const char* program = ProgramName(argc > 0 ? argv[0] : nullptr);
    DeviceOptions options;
    PlatCommand command = PlatCommand::Run;
    std::string error;
    if (!ParseDeviceOptions(argc, argv, options, command, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        PrintUsage(stderr, program);
        return 2;
    }
    switch (command) {
    case PlatCommand::Help:
        PrintHelp(program);
        return 0;
    case PlatCommand::Version:
        return PrintVersion();
    case PlatCommand::Run:
        break;
    }
    MarkStart("main");
#ifdef __EMSCRIPTEN__
    // The page's C library puts into wide strings (the game's translated
    // formats) only the characters of the locale's character set, which in
    // the C locale is ASCII alone.
    std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
    // A browser's store loads the settings and the high score first.
    OpenUserFiles();
    MarkStart("storage read");
    StartWindow start = SettleStart(options);
    int status = Run(start, program);
    EndAfterMain(status);
    return status;
}
