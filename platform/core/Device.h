// The handheld we emulate: a screen of a given density and orientation, with
// the navigation bar along its top, the command bar along its bottom and the
// applications' work area between them.
#pragma once

#include "platform/core/Types.h"

#include <string>
#include <vector>

struct SDL_Surface;

struct DeviceOptions {
    int dpi = 192;
    bool landscape = false;
    int zoom = 0; // whole-number enlargement on the desktop; 0 lets the backend choose
    // The handheld's square 240 x 240 screen; turning it changes nothing. No
    // command line offers it: on it the card in hand lies outside the board.
    bool square = false;
    // Whether the user gave the density and the orientation (by option or
    // environment); what was not given the desktop may choose to fit its screen.
    bool dpiGiven = false;
    bool orientationGiven = false;
    // The languages the user wants the program's texts in, most wanted first
    // (PlatLanguagesFromLocale); none leaves them in English (United States).
    std::vector<std::string> languages{};
};

// What a command line asks of the program: to run the device, or only to
// describe itself.
enum class PlatCommand { Run, Help, Version };

// Reads the launcher's command line in order: --dpi N, --landscape or
// --portrait, --zoom N (a value in the next argument or after '='), and
// -h/--help or -V/--version, the first of which ends the reading. For a run,
// ZELVANE_DPI, ZELVANE_ORIENTATION (portrait|landscape) and ZELVANE_ZOOM give
// what the options leave unsaid. Returns false and says why on an unknown
// option, a missing value or a bad one.
bool ParseDeviceOptions(int argc, char** argv, DeviceOptions& options, PlatCommand& command,
                        std::string& error);
// The same for a program that only runs the device: -h, --help, -V and
// --version are unknown options to it.
bool ParseDeviceOptions(int argc, char** argv, DeviceOptions& options, std::string& error);

class Device {
public:
    static const int MIN_DPI = 48;
    static const int MAX_DPI = 480;

    explicit Device(const DeviceOptions& options);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int Dpi() const { return m_dpi; }
    bool IsLandscape() const { return m_landscape; }
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom) { m_zoom = zoom; }

    // The sides of a (not square) screen of this density and orientation.
    static void ScreenSizeFor(int dpi, bool landscape, int& width, int& height);

    int Width() const;
    int Height() const;
    // A length of the 96-DPI handheld in this screen's pixels, rounded.
    int Scale(int v) const;
    int BarHeight() const;
    RECT ScreenRect() const;
    RECT NavBarRect() const;
    RECT CommandBarRect() const;
    RECT WorkArea() const;

    // The device screen's pixels, 32 bits each (XRGB8888).
    SDL_Surface* Screen() const { return m_screen; }

    // Turns the device a quarter: the screen's sides swap and its pixels start blank.
    void Rotate();

private:
    void MakeScreen();

    int m_dpi;
    bool m_landscape;
    int m_zoom;
    bool m_square;
    SDL_Surface* m_screen = nullptr;
};
