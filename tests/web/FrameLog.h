// The record of one run: its first frame and each step with the frame it
// led to, every frame written as raw RGBA (4 bytes a pixel, row-major) for
// the browser's tests and as PNG for a person.
#pragma once

#include "tests/web/Step.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

struct Frame {
    std::string file; // the raw RGBA file's name in the output folder
    int width = 0;
    int height = 0;
};

struct LoggedStep {
    Step step;
    std::optional<Frame> frame;
};

struct RunLog {
    Frame start;
    std::vector<LoggedStep> steps;
};

class FrameLog {
public:
    // Frames go to `folder`, named `prefix`-NNN.rgba and .png.
    FrameLog(std::string folder, std::string prefix);

    // The pixels a window shows (4 bytes a pixel): the run's first frame, or
    // the frame of its last step.
    void Capture(SDL_Surface* shown);
    void Add(const Step& step);

    const RunLog& Log() const { return m_log; }

private:
    Frame Write(SDL_Surface* shown);

    std::string m_folder;
    std::string m_prefix;
    int m_frames = 0;
    RunLog m_log;
};
