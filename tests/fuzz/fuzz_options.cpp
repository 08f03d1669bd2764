// libFuzzer target: the launcher's options from the command line and the
// environment. The input is the arguments, split at NULs (an empty input has
// none); one written ZELVANE_DPI=, ZELVANE_ORIENTATION= or ZELVANE_ZOOM= and
// a value sets that variable instead. Whatever they say, a refusal gives its
// reason and only a refusal does, a run's density and zoom are in range, and
// a program that only runs the device reads them as the launcher does.
#include "platform/core/Device.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
const char* const VARIABLES[] = {"ZELVANE_DPI", "ZELVANE_ORIENTATION", "ZELVANE_ZOOM"};
const size_t VARIABLE_COUNT = std::size(VARIABLES);
// The largest zoom the options take.
const int MAX_ZOOM = 8;

// The variables' "NAME=value" strings, which putenv keeps in the environment
// as they are: setenv would keep a copy of every value it was ever given.
std::array<std::string, VARIABLE_COUNT> g_environment;

void ClearEnvironment() {
    for (const char* name : VARIABLES)
        unsetenv(name);
}

// Which variable `field` sets, or VARIABLE_COUNT for an argument.
size_t VariableSetBy(std::string_view field) {
    for (size_t i = 0; i < VARIABLE_COUNT; ++i) {
        std::string_view name = VARIABLES[i];
        if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == '=')
            return i;
    }
    return VARIABLE_COUNT;
}

// The input's fields between NULs; none for an empty input.
std::vector<std::string_view> Fields(std::string_view input) {
    std::vector<std::string_view> fields;
    if (input.empty())
        return fields;
    for (;;) {
        size_t nul = input.find('\0');
        fields.push_back(input.substr(0, nul));
        if (nul == std::string_view::npos)
            return fields;
        input.remove_prefix(nul + 1);
    }
}

bool SameOptions(const DeviceOptions& a, const DeviceOptions& b) {
    return a.dpi == b.dpi && a.landscape == b.landscape && a.zoom == b.zoom &&
           a.square == b.square && a.dpiGiven == b.dpiGiven &&
           a.orientationGiven == b.orientationGiven;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"zelvane21"};
    std::array<std::optional<std::string_view>, VARIABLE_COUNT> values;
    for (std::string_view field :
         Fields(std::string_view(reinterpret_cast<const char*>(data), size))) {
        size_t variable = VariableSetBy(field);
        if (variable < VARIABLE_COUNT)
            values[variable] = field;
        else
            args.emplace_back(field);
    }
    ClearEnvironment();
    for (size_t i = 0; i < VARIABLE_COUNT; ++i) {
        if (values[i]) {
            g_environment[i] = *values[i];
            putenv(g_environment[i].data());
        }
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());

    DeviceOptions options;
    PlatCommand command = PlatCommand::Run;
    std::string error;
    bool ok = ParseDeviceOptions(argc, argv.data(), options, command, error);
    if (ok != error.empty())
        __builtin_trap();
    if (ok && command == PlatCommand::Run &&
        (options.dpi < Device::MIN_DPI || options.dpi > Device::MAX_DPI || options.zoom < 0 ||
         options.zoom > MAX_ZOOM))
        __builtin_trap();
    if (command == PlatCommand::Run) {
        DeviceOptions deviceOnly;
        std::string deviceError;
        bool deviceOk = ParseDeviceOptions(argc, argv.data(), deviceOnly, deviceError);
        if (deviceOk != ok || deviceError != error || (ok && !SameOptions(deviceOnly, options)))
            __builtin_trap();
    }
    ClearEnvironment();
    return 0;
}
