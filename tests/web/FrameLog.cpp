// The frames of a run on disk.
#include "tests/web/FrameLog.h"

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace {

std::string FrameName(const std::string& prefix, int index) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", index);
    return prefix + number;
}

// The device screen as RGBA bytes, opaque as the browser's canvas shows it.
std::vector<unsigned char> ScreenRgba(const HeadlessBackend& backend, int width, int height) {
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = backend.Pixel(x, y);
            if (c == CLR_INVALID)
                throw std::runtime_error("the screen has not been presented");
            bytes.insert(bytes.end(), {GetRValue(c), GetGValue(c), GetBValue(c), 0xFF});
        }
    }
    return bytes;
}

} // namespace

FrameLog::FrameLog(const HeadlessBackend& backend, std::string folder, std::string prefix)
    : m_backend(backend), m_folder(std::move(folder)), m_prefix(std::move(prefix)) {}

void FrameLog::Capture() {
    if (m_frames == 0) {
        m_log.start = Write();
        return;
    }
    if (m_log.steps.empty() || m_log.steps.back().frame)
        throw std::logic_error("a frame without a step");
    m_log.steps.back().frame = Write();
}

void FrameLog::Add(const Step& step) {
    m_log.steps.push_back(LoggedStep{step, std::nullopt});
}

Frame FrameLog::Write() {
    const Device& device = Plat().device;
    std::string name = FrameName(m_prefix, m_frames++);
    Frame frame{name + ".rgba", device.Width(), device.Height()};
    std::vector<unsigned char> rgba = ScreenRgba(m_backend, frame.width, frame.height);
    std::string path = m_folder + "/" + name;
    std::ofstream out(path + ".rgba", std::ios::binary);
    out.write(reinterpret_cast<const char*>(rgba.data()),
              static_cast<std::streamsize>(rgba.size()));
    if (!out.flush() || !m_backend.SaveFrame(path + ".png"))
        throw std::runtime_error("cannot write the frame " + path + ".rgba or .png");
    return frame;
}
