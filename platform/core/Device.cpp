// The emulated handheld: its screen's size from density and orientation, the
// bars along its edges, and the options a launcher gives it.
#include "platform/core/Device.h"

#include "platform/core/Languages.h"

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

// A setting given as a number: its option, its environment variable, its range.
struct NumberOption {
    const char* name;
    const char* variable;
    int lo, hi;
    const char* meaning;
    int DeviceOptions::*field;
    bool DeviceOptions::*given; // null when the value itself tells
};

const NumberOption NUMBER_OPTIONS[] = {
    {"--dpi", "ZELVANE_DPI", Device::MIN_DPI, Device::MAX_DPI, "a density from 48 to 480",
     &DeviceOptions::dpi, &DeviceOptions::dpiGiven},
    {"--zoom", "ZELVANE_ZOOM", 1, MAX_ZOOM, "a whole number from 1 to 8", &DeviceOptions::zoom,
     nullptr},
};

bool ParseOrientation(const char* text, DeviceOptions& options) {
    bool landscape = std::strcmp(text, "landscape") == 0;
    if (!landscape && std::strcmp(text, "portrait") != 0)
        return false;
    options.landscape = landscape;
    options.orientationGiven = true;
    return true;
}

bool ParseNumber(const NumberOption& option, const char* source, const char* text,
                 DeviceOptions& options, std::string& error) {
    if (ParseInt(text, option.lo, option.hi, options.*option.field)) {
        if (option.given)
            options.*option.given = true;
        return true;
    }
    error = std::string(source) + " must be " + option.meaning;
    return false;
}

// The value of option `name`, standing at argv[i]: after '=' in the same
// argument, or the next argument (then i moves past it); false when missing.
bool TakeValue(int argc, char** argv, int& i, const char* name, const char*& value,
               std::string& error) {
    size_t n = std::strlen(name);
    if (argv[i][n] == '=') {
        value = argv[i] + n + 1;
        return true;
    }
    if (i + 1 < argc) {
        value = argv[++i];
        return true;
    }
    error = std::string(name) + " needs a value";
    return false;
}

const NumberOption* NumberOptionNamed(const char* arg) {
    for (const NumberOption& option : NUMBER_OPTIONS) {
        size_t n = std::strlen(option.name);
        if (std::strncmp(arg, option.name, n) == 0 && (arg[n] == '\0' || arg[n] == '='))
            return &option;
    }
    return nullptr;
}

PlatCommand CommandNamed(const char* arg) {
    if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)
        return PlatCommand::Help;
    if (std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0)
        return PlatCommand::Version;
    return PlatCommand::Run;
}

// Reads the arguments into options; -h/--help and -V/--version end the
// reading when there is a command to take them, else they are unknown.
bool ReadArguments(int argc, char** argv, DeviceOptions& options, PlatCommand* command,
                   std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = nullptr;
        if (command && (*command = CommandNamed(arg)) != PlatCommand::Run)
            return true;
        if (std::strcmp(arg, "--landscape") == 0 || std::strcmp(arg, "--portrait") == 0) {
            ParseOrientation(arg + 2, options);
        } else if (const NumberOption* option = NumberOptionNamed(arg)) {
            if (!TakeValue(argc, argv, i, option->name, value, error) ||
                !ParseNumber(*option, option->name, value, options, error))
                return false;
        } else {
            error = std::string("unknown option ") + arg;
            return false;
        }
    }
    return true;
}

bool ReadEnvironment(DeviceOptions& options, std::string& error) {
    options.languages = PlatLanguagesFromEnvironment();
    for (const NumberOption& option : NUMBER_OPTIONS) {
        const char* value = std::getenv(option.variable);
        if (value && !ParseNumber(option, option.variable, value, options, error))
            return false;
    }
    const char* orientation = std::getenv("ZELVANE_ORIENTATION");
    if (orientation && !ParseOrientation(orientation, options)) {
        error = "ZELVANE_ORIENTATION must be portrait or landscape";
        return false;
    }
    return true;
}

// The arguments are read once to find their errors and a request for help,
// which the environment must not spoil, then again over the environment's
// values, so that options win over it.
bool ReadCommandLine(int argc, char** argv, DeviceOptions& options, PlatCommand* command,
                     std::string& error) {
    DeviceOptions checked;
    if (!ReadArguments(argc, argv, checked, command, error))
        return false;
    if (command && *command != PlatCommand::Run)
        return true;
    return ReadEnvironment(options, error) && ReadArguments(argc, argv, options, nullptr, error);
}
} // namespace

bool ParseDeviceOptions(int argc, char** argv, DeviceOptions& options, PlatCommand& command,
                        std::string& error) {
    command = PlatCommand::Run;
    return ReadCommandLine(argc, argv, options, &command, error);
}

bool ParseDeviceOptions(int argc, char** argv, DeviceOptions& options, std::string& error) {
    return ReadCommandLine(argc, argv, options, nullptr, error);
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

namespace {
int ScaleTo(int v, int dpi) {
    return (v * dpi + 48) / 96;
}
} // namespace

void Device::ScreenSizeFor(int dpi, bool landscape, int& width, int& height) {
    width = ScaleTo(landscape ? BASE_HEIGHT : BASE_WIDTH, dpi);
    height = ScaleTo(landscape ? BASE_WIDTH : BASE_HEIGHT, dpi);
}

int Device::Scale(int v) const {
    return ScaleTo(v, m_dpi);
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
