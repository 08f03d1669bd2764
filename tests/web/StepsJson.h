// steps.json, what the browser's tests replay: the device's options, the
// high score the game leaves, and the two runs — the scripted game, and a
// second start on the same storage as after a reload of the page — each with
// its first frame, its steps and the step that shows the high score.
#pragma once

#include "platform/core/Device.h"
#include "tests/web/FrameLog.h"

#include <string>

struct FramesRecord {
    DeviceOptions device;
    int highScore = 0;
    RunLog game;
    RunLog reload;
};

// Throws when the file cannot be written.
void WriteStepsJson(const std::string& path, const FramesRecord& record);
