// The frames of a run on disk.
#include "tests/web/FrameLog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace {

// Pads the number to three digits, so that prefix "game" and index 7 give "game-007"; from 1000 on
// the name just grows longer, still within the buffer.
std::string FrameName(const std::string& prefix, int index) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", index);
    return prefix + number;
}

// The pixels as RGBA bytes, opaque as the browser's canvas shows them.
std::vector<unsigned char> Rgba(const SDL_Surface& shown) {
    // The loop below reads each pixel as one Uint32, which another pixel size would break.
    if (shown.format->BytesPerPixel != 4)
        throw std::runtime_error("the window's pixels are not 4 bytes each");
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(shown.w) * static_cast<size_t>(shown.h) * 4);
    for (int y = 0; y < shown.h; ++y) {
        // The pitch counts bytes and may include padding after the pixels, so the row's offset is
        // added to a byte pointer before the cast to Uint32.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown.pixels) +
                                                          y * shown.pitch);
        for (int x = 0; x < shown.w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], shown.format, &r, &g, &b);
            bytes.insert(bytes.end(), {r, g, b, 0xFF});
        }
    }
    return bytes;
}

} // namespace

FrameLog::FrameLog(std::string folder, std::string prefix)
    : m_folder(std::move(folder)), m_prefix(std::move(prefix)) {}

void FrameLog::Capture(SDL_Surface* shown) {
    // Write() raises m_frames, so it is zero only until the first frame, which belongs to the
    // start and to no step.
    if (m_frames == 0) {
        m_log.start = Write(shown);
        return;
    }
    // A step takes one frame at most: a second Capture() without an Add() between them would
    // otherwise overwrite the first.
    if (m_log.steps.empty() || m_log.steps.back().frame)
        throw std::logic_error("a frame without a step");
    m_log.steps.back().frame = Write(shown);
}

void FrameLog::Add(const Step& step) {
    m_log.steps.push_back(LoggedStep{step, std::nullopt});
}

Frame FrameLog::Write(SDL_Surface* shown) {
    std::string name = FrameName(m_prefix, m_frames++);
    // The name is kept without its folder, though the file itself is written under m_folder.
    Frame frame{name + ".rgba", shown->w, shown->h};
    std::vector<unsigned char> rgba = Rgba(*shown);
    std::string path = m_folder + "/" + name;
    std::ofstream out(path + ".rgba", std::ios::binary);
    out.write(reinterpret_cast<const char*>(rgba.data()),
              static_cast<std::streamsize>(rgba.size()));
    // The flush brings out a failed write here, where it can still throw; the stream's destructor
    // would swallow it.
    if (!out.flush() || IMG_SavePNG(shown, (path + ".png").c_str()) != 0)
        throw std::runtime_error("cannot write the frame " + path + ".rgba or .png");
    return frame;
}
