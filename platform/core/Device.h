// The handheld we emulate: a screen of a given density and orientation, with
// the navigation bar along its top, the command bar along its bottom and the
// applications' work area between them.
#pragma once

#include "platform/core/Types.h"

#include <string>

struct SDL_Surface;

struct DeviceOptions {
    int dpi = 192;
    bool landscape = false;
    int zoom = 0;        // whole-number enlargement on the desktop; 0 lets the backend choose
    bool square = false; // the handheld's square 240 x 240 screen; turning it changes nothing
};

// Reads the device's options from the launcher: --dpi=N, --landscape or
// --portrait or --square, --zoom=N, or else ZELVANE_DPI, ZELVANE_ORIENTATION
// (portrait|landscape|square) and ZELVANE_ZOOM. Returns false and says why on a bad value.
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
