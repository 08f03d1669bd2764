// The desktop window's settings kept between runs: the density, orientation,
// the plain window's zoom or size, and the maximised and fullscreen states
// the user last chose, and how they meet the command line and the
// environment at the next start.
//
// They live in $XDG_CONFIG_HOME/zelvane21/settings (~/.config/zelvane21/ when
// that is unset or relative), a few `key=value` lines under a first line that
// names the format. A damaged or foreign file counts as no settings at all and
// is replaced at the next save; a save that fails says so in one line on
// standard error and the game goes on.
#pragma once

#include "platform/core/Device.h"

#include <optional>
#include <string>
#include <string_view>

// What the user chose; an empty field was never chosen and leaves the choice
// to whatever comes next (the device's default, the backend's fit).
struct SdlSettings {
    std::optional<int> dpi;
    std::optional<bool> landscape;
    std::optional<int> zoom;
    std::optional<bool> fullscreen;
    // A plain window the user sized by its frame, in place of a zoom.
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<bool> maximized{};

    bool operator==(const SdlSettings&) const = default;
};

// The settings file's text, and back; nullopt for a text that is not
// entirely a settings file of this format.
std::string FormatSettings(const SdlSettings& settings);
std::optional<SdlSettings> ParseSettings(std::string_view text);

// The settings file's path; empty when the user has no home to keep it in.
std::string SettingsPath();
// The stored settings; none when the file is missing, unreadable or damaged.
SdlSettings LoadSettings();
// Replaces the stored settings atomically; a failure is told on standard error.
void SaveSettings(const SdlSettings& settings);

// Which of the device's settings a start's command line or environment gives.
struct GivenAtStart {
    bool dpi = false;
    bool orientation = false;
    bool zoom = false;
};

// What ParseDeviceOptions found given: a density or orientation it marked, a
// zoom other than 0.
GivenAtStart GivenIn(const DeviceOptions& parsed);

// The window a start opens: the device's options, the plain window's size
// where the user sized it (0 x 0 otherwise), and whether it is maximised or
// fullscreen.
struct StartWindow {
    DeviceOptions options;
    bool fullscreen = false;
    bool maximized = false;
    int width = 0, height = 0;
};

// Options and environment win, then the settings, then what `parsed` holds
// already (the device's defaults, zoom 0 for the backend's fit). A zoom given
// at start asks for a window of that zoom, so it also wins over a saved
// size, maximised and fullscreen.
StartWindow ApplySettings(const DeviceOptions& parsed, const GivenAtStart& given,
                          const SdlSettings& saved);

// The settings after a start: the saved ones with what the start gave in
// their place. A zoom given means a plain window of that zoom.
SdlSettings ChosenAtStart(const SdlSettings& saved, const GivenAtStart& given,
                          const DeviceOptions& parsed);
