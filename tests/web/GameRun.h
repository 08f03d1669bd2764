// One run of the game's program on the desktop backend, as the desktop runs
// it: the window at zoom 1 on SDL's dummy video driver, AfxWinMain() until the
// game's window has closed, a script of moves played on the way through SDL's
// events and every frame the window shows logged.
#pragma once

#include "platform/core/Device.h"
#include "tests/web/FrameLog.h"
#include "tests/web/Script.h"

#include <string>
#include <vector>

struct RunSetup {
    DeviceOptions device;
    std::vector<std::string> fileFolders; // where the card libraries and the help page are
    std::string outFolder;
    std::string prefix; // of the run's frame files
};

// The run's log; throws when the script could not be played to its end.
RunLog PlayGame(const RunSetup& setup, std::vector<Move> moves);
