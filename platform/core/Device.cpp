// The emulated handheld: its screen's size from density and orientation, the
// bars along its edges, and the options a launcher gives it.
#include "platform/core/Device.h"

#include <SDL_error.h>
#include <SDL_surface.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {
// The handheld's screen and bars at 96 DPI, in portrait.
const int BASE_WIDTH = 240;
const int BASE_HEIGHT = 320;
const int BASE_BAR = 26;
const int MAX_ZOOM = 8;

bool ParseInt(const char* text, int lo, int hi, int& value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end || v < lo || v > hi)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseOrientation(const char* text, DeviceOptions& options) {
    if (std::strcmp(text, "portrait") == 0 || std::strcmp(text, "landscape") == 0) {
        options.landscape = std::strcmp(text, "landscape") == 0;
        options.square = false;
    } else if (std::strcmp(text, "square") == 0) {
        options.square = true;
    } else {
        return false;
    }
    return true;
}

const char* OptionValue(const char* arg, const char* name) {
    size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && arg[n] == '=' ? arg + n + 1 : nullptr;
}
} // namespace

bool ParseDeviceOptions(int argc, char** argv, DeviceOptions& options, std::string& error) {
    const char* env = std::getenv("ZELVANE_DPI");
    if (env && !ParseInt(env, Device::MIN_DPI, Device::MAX_DPI, options.dpi)) {
        error = "ZELVANE_DPI must be a density from 48 to 480";
        return false;
    }
    env = std::getenv("ZELVANE_ORIENTATION");
    if (env && !ParseOrientation(env, options)) {
        error = "ZELVANE_ORIENTATION must be portrait, landscape or square";
        return false;
    }
    env = std::getenv("ZELVANE_ZOOM");
    if (env && !ParseInt(env, 1, MAX_ZOOM, options.zoom)) {
        error = "ZELVANE_ZOOM must be a whole number from 1 to 8";
        return false;
    }

    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value;
        if (std::strcmp(arg, "--landscape") == 0 || std::strcmp(arg, "--portrait") == 0 ||
            std::strcmp(arg, "--square") == 0) {
            ParseOrientation(arg + 2, options);
        } else if ((value = OptionValue(arg, "--dpi"))) {
            if (!ParseInt(value, Device::MIN_DPI, Device::MAX_DPI, options.dpi)) {
                error = "--dpi must be a density from 48 to 480";
                return false;
            }
        } else if ((value = OptionValue(arg, "--zoom"))) {
            if (!ParseInt(value, 1, MAX_ZOOM, options.zoom)) {
                error = "--zoom must be a whole number from 1 to 8";
                return false;
            }
        } else {
            error = std::string("unknown option ") + arg;
            return false;
        }
    }
    return true;
}

Device::Device(const DeviceOptions& options)
    : m_dpi(options.dpi), m_landscape(options.landscape), m_zoom(options.zoom),
      m_square(options.square) {
    if (m_dpi < MIN_DPI || m_dpi > MAX_DPI)
        m_dpi = 96;
    MakeScreen();
}

Device::~Device() {
    SDL_FreeSurface(m_screen);
}

int Device::Scale(int v) const {
    return (v * m_dpi + 48) / 96;
}

int Device::Width() const {
    return Scale(m_square || !m_landscape ? BASE_WIDTH : BASE_HEIGHT);
}

int Device::Height() const {
    return Scale(m_square || m_landscape ? BASE_WIDTH : BASE_HEIGHT);
}

int Device::BarHeight() const {
    return Scale(BASE_BAR);
}

RECT Device::ScreenRect() const {
    return RECT{0, 0, Width(), Height()};
}

RECT Device::NavBarRect() const {
    return RECT{0, 0, Width(), BarHeight()};
}

RECT Device::CommandBarRect() const {
    return RECT{0, Height() - BarHeight(), Width(), Height()};
}

RECT Device::WorkArea() const {
    return RECT{0, BarHeight(), Width(), Height() - BarHeight()};
}

void Device::Rotate() {
    m_landscape = !m_landscape;
    MakeScreen();
}

void Device::MakeScreen() {
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_RGB888);
    if (!screen)
        throw std::runtime_error(std::string("cannot make the device screen: ") + SDL_GetError());
    SDL_FillRect(screen, nullptr, 0);
    SDL_FreeSurface(m_screen);
    m_screen = screen;
}
