// One run of the game's program on the headless device, as the program
// runs: theApp.InitInstance() until its window has closed, a script of moves
// played on the way and every frame logged.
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
