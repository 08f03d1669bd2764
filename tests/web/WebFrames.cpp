// web_frames: the frames the browser's tests expect, as the desktop shows
// them. The game runs in the desktop backend's window on SDL's dummy video
// driver, which draws in memory, at zoom 1 so that the window's pixels are
// the device screen's, with the fixed deal the browser's test site has, in a
// home of its own (so the high score starts at 0), and a script plays it:
// Options > About, Options > Show High Score, the fixed deal to Game Over,
// the high score again and a turn of the device; then a second start on the
// same storage, as after a reload, shows the high score, asks for help and
// leaves through File > Exit. Every step and its frame go to DIR/steps.json.
// Built as tests/web/desktop/zelvane21, the desktop program's name.
// Usage: web_frames --dpi N (--portrait|--landscape) --out DIR
#include "engine/HighScore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/web/GameRun.h"
#include "tests/web/StepsJson.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#ifndef ZELVANE_BUILD_DATA
#error "web_frames needs ZELVANE_BUILD_DATA: the build's folder of card libraries and help page"
#endif

namespace {

const char USAGE[] = "usage: web_frames --dpi N (--portrait|--landscape) --out DIR\n";

struct Options {
    DeviceOptions device;
    std::string out;
};

bool ParseDpi(const char* text, int& dpi) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end || value < Device::MIN_DPI || value > Device::MAX_DPI)
        return false;
    dpi = static_cast<int>(value);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--dpi" && hasValue && ParseDpi(argv[++i], options.device.dpi)) {
            options.device.dpiGiven = true;
        } else if (arg == "--portrait" || arg == "--landscape") {
            options.device.landscape = arg == "--landscape";
            options.device.orientationGiven = true;
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else {
            return false;
        }
    }
    return options.device.dpiGiven && options.device.orientationGiven && !options.out.empty();
}

// Frames of an earlier run, which this one may not all replace.
void RemoveOldFrames(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        bool frame = name.starts_with("game-") || name.starts_with("reload-");
        if (frame && (ext == ".rgba" || ext == ".png"))
            std::filesystem::remove(entry.path());
    }
}

FramesRecord Record(const Options& options) {
    RunSetup setup{options.device, {ZELVANE_BUILD_DATA}, options.out, "game"};
    FramesRecord record{options.device, 0, {}, {}};
    record.game = PlayGame(setup, {Move::OptionsMenu, Move::About, Move::OptionsMenu,
                                   Move::ShowHighScore, Move::NewGame, Move::Play,
                                   Move::OptionsMenu, Move::ShowHighScore, Move::Turn});
    record.highScore = ReadHighScore();
    setup.prefix = "reload";
    record.reload = PlayGame(
        setup, {Move::OptionsMenu, Move::ShowHighScore, Move::Help, Move::FileMenu, Move::Exit});
    return record;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    try {
        // The dummy driver whatever the environment asked for: the frames are
        // made without a display. Asked for in the environment, which SDL
        // reads at each start; a hint it would forget when the first run stops it.
        ScopedEnv videoEnv("SDL_VIDEODRIVER", "dummy");
        TempFolder home;
        ScopedEnv homeEnv("HOME", home.Path());
        ScopedEnv dataEnv("XDG_DATA_HOME", home.Path(".local/share"));
        ScopedEnv configEnv("XDG_CONFIG_HOME", home.Path(".config"));
        std::filesystem::create_directories(options.out);
        RemoveOldFrames(options.out);
        FramesRecord record = Record(options);
        WriteStepsJson(options.out + "/steps.json", record);
        std::printf("web_frames: %d DPI %s, %zu steps, high score %d, in %s\n", options.device.dpi,
                    options.device.landscape ? "landscape" : "portrait",
                    record.game.steps.size() + record.reload.steps.size(), record.highScore,
                    options.out.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_frames: %s\n", e.what());
        return 1;
    }
}
