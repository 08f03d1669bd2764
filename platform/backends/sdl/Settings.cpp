// The desktop window's settings on disk, and how a start meets them. The file
// is replaced as the high score is (userfiles/): a crash leaves the old or the
// new file, and no temporary file outlives the next save.
#include "platform/backends/sdl/Settings.h"

#include "userfiles/PlainNumber.h"
#include "userfiles/UserFiles.h"

#include <cerrno>
#include <cstring>

namespace {
const char HEADER[] = "# zelvane21 settings 1\n";
const char SETTINGS_NAME[] = "settings";
const char WHAT[] = "the settings";
// Far more than the longest file this format can hold; a longer one is not ours.
const size_t MAX_CONTENT = 256;
const int MAX_ZOOM = 8;
// SDL's own limit on a window's side.
const int MAX_SIDE = 16384;

// ---- The format ----

// A whole number lo..hi written as FormatSettings writes it.
std::optional<int> ParseNumber(std::string_view text, int lo, int hi) {
    std::optional<std::int64_t> value = ParsePlainNumber(text, hi);
    if (!value || *value < lo)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<bool> ParseChoice(std::string_view text, std::string_view no, std::string_view yes) {
    if (text == no)
        return false;
    if (text == yes)
        return true;
    return std::nullopt;
}

// Sets one key's field from its value; false for an unknown key, a value out
// of range or a key said twice.
bool ParseLine(std::string_view key, std::string_view value, SdlSettings& settings) {
    auto set = [](auto& field, auto parsed) {
        if (field || !parsed)
            return false;
        field = parsed;
        return true;
    };
    if (key == "dpi")
        return set(settings.dpi, ParseNumber(value, Device::MIN_DPI, Device::MAX_DPI));
    if (key == "orientation")
        return set(settings.landscape, ParseChoice(value, "portrait", "landscape"));
    if (key == "zoom")
        return set(settings.zoom, ParseNumber(value, 1, MAX_ZOOM));
    if (key == "fullscreen")
        return set(settings.fullscreen, ParseChoice(value, "0", "1"));
    if (key == "width")
        return set(settings.width, ParseNumber(value, 1, MAX_SIDE));
    if (key == "height")
        return set(settings.height, ParseNumber(value, 1, MAX_SIDE));
    if (key == "maximized")
        return set(settings.maximized, ParseChoice(value, "0", "1"));
    return false;
}

// ---- Where the file lives ----

// Empty when the user has no home: then there is nowhere to keep settings.
std::string ConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

} // namespace

std::string FormatSettings(const SdlSettings& settings) {
    std::string text = HEADER;
    if (settings.dpi)
        text += "dpi=" + std::to_string(*settings.dpi) + "\n";
    if (settings.landscape)
        text +=
            std::string("orientation=") + (*settings.landscape ? "landscape" : "portrait") + "\n";
    if (settings.zoom)
        text += "zoom=" + std::to_string(*settings.zoom) + "\n";
    if (settings.fullscreen)
        text += std::string("fullscreen=") + (*settings.fullscreen ? "1" : "0") + "\n";
    if (settings.width)
        text += "width=" + std::to_string(*settings.width) + "\n";
    if (settings.height)
        text += "height=" + std::to_string(*settings.height) + "\n";
    if (settings.maximized)
        text += std::string("maximized=") + (*settings.maximized ? "1" : "0") + "\n";
    return text;
}

std::optional<SdlSettings> ParseSettings(std::string_view text) {
    if (text.size() > MAX_CONTENT || !text.starts_with(HEADER))
        return std::nullopt;
    text.remove_prefix(std::strlen(HEADER));
    SdlSettings settings;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view line = text.substr(0, end);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !ParseLine(line.substr(0, equals), line.substr(equals + 1), settings))
            return std::nullopt;
        text.remove_prefix(end + 1);
    }
    return settings;
}

std::string SettingsPath() {
    std::string folder = ConfigFolder();
    return folder.empty() ? folder : folder + "/" + SETTINGS_NAME;
}

SdlSettings LoadSettings() {
    try {
        std::string path = SettingsPath();
        std::optional<std::string> text =
            path.empty() ? std::nullopt : ReadUserFile(path, MAX_CONTENT);
        std::optional<SdlSettings> settings = text ? ParseSettings(*text) : std::nullopt;
        return settings.value_or(SdlSettings{});
    } catch (...) {
        // Only allocation can throw here; a start goes on without settings.
        return SdlSettings{};
    }
}

void SaveSettings(const SdlSettings& settings) {
    try {
        std::string folder = ConfigFolder();
        if (folder.empty()) {
            ReportSaveFailure(WHAT, "", "no home folder to keep them in");
            return;
        }
        if (UserFileError failed = ReplaceUserFile(folder, SETTINGS_NAME, FormatSettings(settings)))
            ReportSaveFailure(WHAT, failed);
    } catch (...) {
        ReportSaveFailure(WHAT, "", std::strerror(ENOMEM));
    }
}

GivenAtStart GivenIn(const DeviceOptions& parsed) {
    return GivenAtStart{parsed.dpiGiven, parsed.orientationGiven, parsed.zoom != 0};
}

StartWindow ApplySettings(const DeviceOptions& parsed, const GivenAtStart& given,
                          const SdlSettings& saved) {
    StartWindow start{parsed, false};
    // What the user chose before counts as chosen: the backend's fit keeps it.
    if (!given.dpi && saved.dpi) {
        start.options.dpi = *saved.dpi;
        start.options.dpiGiven = true;
    }
    if (!given.orientation && saved.landscape) {
        start.options.landscape = *saved.landscape;
        start.options.orientationGiven = true;
    }
    if (!given.zoom) {
        start.options.zoom = saved.zoom.value_or(parsed.zoom);
        start.fullscreen = saved.fullscreen.value_or(false);
        start.maximized = saved.maximized.value_or(false);
        // A size is the plain window's only where no zoom says otherwise, and
        // only as a pair.
        if (!saved.zoom && saved.width && saved.height) {
            start.width = *saved.width;
            start.height = *saved.height;
        }
    }
    return start;
}

SdlSettings ChosenAtStart(const SdlSettings& saved, const GivenAtStart& given,
                          const DeviceOptions& parsed) {
    SdlSettings chosen = saved;
    if (given.dpi)
        chosen.dpi = parsed.dpi;
    if (given.orientation)
        chosen.landscape = parsed.landscape;
    if (given.zoom) {
        chosen.zoom = parsed.zoom;
        chosen.fullscreen = false;
        chosen.maximized.reset();
        chosen.width.reset();
        chosen.height.reset();
    }
    return chosen;
}
