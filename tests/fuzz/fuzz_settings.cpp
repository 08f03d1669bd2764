// libFuzzer target: the window's settings file. What it accepts holds only
// values a device can take, and comes back the same through the writing of it.
#include "platform/backends/sdl/Settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {
// The largest zoom the settings take, as the launcher's options do, and the
// longest side of a window SDL makes.
const int MAX_ZOOM = 8;
const int MAX_SIDE = 16384;

bool InRange(const std::optional<int>& value, int lo, int hi) {
    return !value || (*value >= lo && *value <= hi);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<SdlSettings> settings = ParseSettings(text);
    if (!settings)
        return 0;
    if (!InRange(settings->dpi, Device::MIN_DPI, Device::MAX_DPI) ||
        !InRange(settings->zoom, 1, MAX_ZOOM) || !InRange(settings->width, 1, MAX_SIDE) ||
        !InRange(settings->height, 1, MAX_SIDE))
        __builtin_trap();
    if (ParseSettings(FormatSettings(*settings)) != settings)
        __builtin_trap();
    return 0;
}
