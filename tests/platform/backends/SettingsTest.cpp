// The desktop window's settings: the file's format and what it refuses, where
// it lives, how a start weighs command line, environment and settings, that a
// save is all-or-nothing even when the writer dies in the middle of it,
// another game saves at once or the disk fills, that it leaves no temporary
// file behind, and that a failed save says so.
#include "platform/backends/sdl/Settings.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/StoreWriters.h"
#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
using user_file_test::FileContent;
using user_file_test::PutFile;
const std::string HEADER = "# zelvane21 settings 1\n";

// What the settings' folder holds besides the settings and the writers' lock file.
std::vector<std::string> LeftBehind(const fs::path& folder) {
    return user_file_test::LeftBehind(folder, "settings");
}

// Both orientations, both fullscreen states, every zoom and every density:
// so many settings, each told apart from the others by what it holds.
const int ZOOMS = 8;
const int DENSITIES = Device::MAX_DPI - Device::MIN_DPI + 1;
const std::uint32_t NTH_SETTINGS = 2 * 2 * ZOOMS * DENSITIES;

// The n-th of them, n below NTH_SETTINGS. The orientation turns at every
// step, so each file is longer or shorter than the one before.
SdlSettings NthSettings(std::uint32_t n) {
    const int i = static_cast<int>(n);
    return {Device::MIN_DPI + i / 2 / 2 / ZOOMS, i % 2 == 1, 1 + i / 2 / 2 % ZOOMS, i / 2 % 2 == 1};
}

// Which n NthSettings gives these; 0 for settings it gives for no n from 1.
std::uint32_t WhichNthSettings(const SdlSettings& settings) {
    if (!settings.dpi || !settings.landscape || !settings.zoom || !settings.fullscreen)
        return 0;
    const int n = *settings.landscape +
                  2 * (*settings.fullscreen +
                       2 * (*settings.zoom - 1 + ZOOMS * (*settings.dpi - Device::MIN_DPI)));
    return static_cast<std::uint32_t>(n);
}

class SettingsTest : public user_file_test::UserFileTest {
protected:
    SettingsTest() : UserFileTest("XDG_CONFIG_HOME", "config") {}

    fs::path File() const { return Folder() / "settings"; }
};

TEST_F(SettingsTest, NothingStoredLoadsNone) {
    EXPECT_EQ(LoadSettings(), SdlSettings{});
    EXPECT_FALSE(fs::exists(Folder())) << "loading must not create anything";
}

TEST_F(SettingsTest, SaveThenLoadRoundTrips) {
    // A shorter file after a longer one must not keep the old tail.
    const SdlSettings cases[] = {
        {480, true, 8, true},
        {48, false, 1, false},
        {192, std::nullopt, std::nullopt, std::nullopt},
        {96, false, std::nullopt, true, 16384, 1, true},
        {192, true, std::nullopt, false, 700, 933, false},
        {},
    };
    for (const SdlSettings& settings : cases) {
        SaveSettings(settings);
        EXPECT_EQ(LoadSettings(), settings) << FormatSettings(settings);
        EXPECT_EQ(FileContent(File()), FormatSettings(settings));
    }
    SaveSettings({96, true, 3, false});
    EXPECT_EQ(FileContent(File()),
              HEADER + "dpi=96\norientation=landscape\nzoom=3\nfullscreen=0\n");
}

TEST_F(SettingsTest, DamagedOrForeignFilesLoadNoneAndAreReplaced) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no first line", "dpi=96\n"},
        {"another format's version", "# zelvane21 settings 2\ndpi=96\n"},
        {"first line without its newline", "# zelvane21 settings 1"},
        {"unknown key", HEADER + "dpi=96\ncolour=red\n"},
        {"key twice", HEADER + "dpi=96\ndpi=120\n"},
        {"a width beyond any window", HEADER + "width=16385\n"},
        {"a height of nothing", HEADER + "height=0\n"},
        {"maximised neither yes nor no", HEADER + "maximized=2\n"},
        {"no equals sign", HEADER + "dpi 96\n"},
        {"blank line", HEADER + "dpi=96\n\n"},
        {"last line unended", HEADER + "dpi=96"},
        {"CRLF", HEADER + "dpi=96\r\n"},
        {"space around value", HEADER + "dpi= 96\n"},
        {"density below range", HEADER + "dpi=47\n"},
        {"density above range", HEADER + "dpi=481\n"},
        {"density negative", HEADER + "dpi=-96\n"},
        {"density with sign", HEADER + "dpi=+96\n"},
        {"density with leading zero", HEADER + "dpi=096\n"},
        {"density huge", HEADER + "dpi=99999999999999999999\n"},
        {"zoom 0", HEADER + "zoom=0\n"},
        {"zoom 9", HEADER + "zoom=9\n"},
        {"orientation unknown", HEADER + "orientation=square\n"},
        {"orientation's case", HEADER + "orientation=Landscape\n"},
        {"fullscreen as a word", HEADER + "fullscreen=yes\n"},
        {"NUL in a value", HEADER + std::string("dpi=9\0"
                                                "6\n",
                                                8)},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        // Valid lines, but more than any settings file of this format holds.
        {"too long", HEADER + "dpi=96\n" + std::string(300, '#') + "\n"},
    };
    const SdlSettings next{120, true, 2, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseSettings(c.content), std::nullopt);
        PutFile(File(), c.content);
        EXPECT_EQ(LoadSettings(), SdlSettings{});
        testing::internal::CaptureStderr();
        SaveSettings(next);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(LoadSettings(), next);
    }
}

TEST_F(SettingsTest, UnreadableInPlaceOfTheFileLoadsNone) {
    fs::create_directories(File());
    EXPECT_EQ(LoadSettings(), SdlSettings{});
    fs::remove(File());
    // A FIFO must not hang the start.
    fs::create_directories(Folder());
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(LoadSettings(), SdlSettings{});
}

TEST_F(SettingsTest, WhereTheFileLives) {
    struct Case {
        const char* name;
        const char* xdg;  // nullptr: unset
        const char* home; // nullptr: unset, then the password database's
        std::string path;
    };
    const std::string home = (m_root / "home").string();
    const Case cases[] = {
        {"XDG_CONFIG_HOME", "/xdg/conf", "/h", "/xdg/conf/zelvane21/settings"},
        {"unset", nullptr, "/h", "/h/.config/zelvane21/settings"},
        {"empty", "", "/h", "/h/.config/zelvane21/settings"},
        // Never resolved against the current folder.
        {"relative", "config", "/h", "/h/.config/zelvane21/settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SettingsPath(), c.path);
    }
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    std::string path = SettingsPath();
    EXPECT_TRUE(path.empty() || path.ends_with("/.config/zelvane21/settings")) << path;
}

TEST_F(SettingsTest, StaleTempFilesAreRemovedByTheNextSave) {
    SaveSettings({96, false, 2, false});
    // What writers killed between creating their temporary file and renaming it leave.
    PutFile(Folder() / "settings.tmp.Ab12Cd", HEADER + "dpi=480\n");
    PutFile(Folder() / "settings.tmp.XyZ789", "# zel");
    // Names outside the pattern are not the store's to remove.
    PutFile(Folder() / "settings.tmp.toolong", "1\n");
    PutFile(Folder() / "notes", "mine");
    EXPECT_EQ(LoadSettings().dpi, 96);
    SaveSettings({120, false, 2, false});
    EXPECT_EQ(LoadSettings().dpi, 120);
    EXPECT_EQ(LeftBehind(Folder()), (std::vector<std::string>{"notes", "settings.tmp.toolong"}));
}

// The line names the path the save failed on: the folder, the settings or their lock.
TEST_F(SettingsTest, FailedSaveSaysWhereAndWhy) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        const char* failed; // under the folder; "" for the folder itself
        const char* reason;
    };
    // Each failure is one that root's privileges cannot get past.
    const Case cases[] = {
        {"folder is a file", [](const fs::path& folder) { PutFile(folder, "x"); }, "",
         "Not a directory"},
        {"settings is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "settings"); }, "settings",
         "Is a directory"},
        {"lock is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "settings.lock"); },
         "settings.lock", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root / "config");
        c.block(Folder());
        testing::internal::CaptureStderr();
        SaveSettings({96, true, 2, false});
        const fs::path failed = *c.failed ? Folder() / c.failed : Folder();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zelvane21: cannot save the settings to " + failed.string() + ": " + c.reason +
                      "\n");
    }
}

TEST(SettingsStart, FindsWhatTheCommandLineAndEnvironmentGive) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        std::map<std::string, std::string> env;
        bool dpi, orientation, zoom;
    };
    const Case cases[] = {
        {"nothing", {}, {}, false, false, false},
        {"options with =", {"--dpi=96", "--zoom=2"}, {}, true, false, true},
        {"options with their values after", {"--dpi", "96", "--zoom", "2"}, {}, true, false, true},
        {"portrait", {"--portrait"}, {}, false, true, false},
        {"landscape", {"--landscape"}, {}, false, true, false},
        {"environment",
         {},
         {{"ZELVANE_DPI", "96"}, {"ZELVANE_ORIENTATION", "portrait"}, {"ZELVANE_ZOOM", "1"}},
         true,
         true,
         true},
        {"environment and an option", {"--zoom=3"}, {{"ZELVANE_DPI", "120"}}, true, false, true},
        {"other variables", {}, {{"ZELVANE_DPIS", "1"}, {"DPI", "2"}}, false, false, false},
    };
    const char* const variables[] = {"ZELVANE_DPI", "ZELVANE_ORIENTATION", "ZELVANE_ZOOM",
                                     "ZELVANE_DPIS", "DPI"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : variables)
            unsetenv(name);
        for (const auto& [name, value] : c.env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv = {const_cast<char*>("zelvane21")};
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        DeviceOptions parsed;
        PlatCommand command;
        std::string error;
        ASSERT_TRUE(
            ParseDeviceOptions(static_cast<int>(argv.size()), argv.data(), parsed, command, error))
            << error;
        GivenAtStart given = GivenIn(parsed);
        for (const char* name : variables)
            unsetenv(name);
        EXPECT_EQ(given.dpi, c.dpi);
        EXPECT_EQ(given.orientation, c.orientation);
        EXPECT_EQ(given.zoom, c.zoom);
    }
}

TEST(SettingsStart, GivenWinsThenSettingsThenDefaults) {
    // What ParseDeviceOptions made of a start that gave dpi 120, landscape, zoom 3.
    DeviceOptions parsedGiven;
    parsedGiven.dpi = 120;
    parsedGiven.landscape = true;
    parsedGiven.zoom = 3;
    const DeviceOptions defaults;
    const SdlSettings saved{96, true, 2, true};
    const SdlSettings savedPortrait{240, false, 4, false};
    struct Case {
        const char* name;
        DeviceOptions parsed;
        GivenAtStart given;
        SdlSettings saved;
        int dpi;
        bool landscape;
        int zoom;
        bool fullscreen;
    };
    const Case cases[] = {
        {"nothing anywhere: the device's defaults, the backend's fit",
         defaults,
         {},
         {},
         192,
         false,
         0,
         false},
        {"settings only", defaults, {}, saved, 96, true, 2, true},
        {"all given: settings ignored",
         parsedGiven,
         {true, true, true},
         saved,
         120,
         true,
         3,
         false},
        {"given portrait over saved landscape",
         defaults,
         {false, true, false},
         saved,
         96,
         false,
         2,
         true},
        {"given landscape over saved portrait",
         parsedGiven,
         {false, true, false},
         savedPortrait,
         240,
         true,
         4,
         false},
        {"given density only", parsedGiven, {true, false, false}, saved, 120, true, 2, true},
        // A zoom asks for a window of that zoom, not the saved fullscreen.
        {"given zoom only", parsedGiven, {false, false, true}, saved, 96, true, 3, false},
        {"given without settings", parsedGiven, {true, true, true}, {}, 120, true, 3, false},
        {"settings with some keys",
         defaults,
         {},
         {std::nullopt, true, std::nullopt, std::nullopt},
         192,
         true,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindow start = ApplySettings(c.parsed, c.given, c.saved);
        EXPECT_EQ(start.options.dpi, c.dpi);
        EXPECT_EQ(start.options.landscape, c.landscape);
        EXPECT_EQ(start.options.zoom, c.zoom);
        EXPECT_EQ(start.fullscreen, c.fullscreen);
        EXPECT_EQ(start.width, 0) << "no size saved";
        // A saved density or orientation is the user's choice: the window's fit keeps it.
        EXPECT_EQ(start.options.dpiGiven,
                  c.parsed.dpiGiven || (!c.given.dpi && c.saved.dpi.has_value()));
        EXPECT_EQ(start.options.orientationGiven,
                  c.parsed.orientationGiven ||
                      (!c.given.orientation && c.saved.landscape.has_value()));
    }
}

TEST(SettingsStart, ASavedSizeAndMaximisedOpenThePlainWindowTheUserHad) {
    const DeviceOptions defaults;
    DeviceOptions zoomGiven;
    zoomGiven.zoom = 2;
    const SdlSettings sized{192, false, std::nullopt, false, 700, 933, true};
    const SdlSettings halfSized{192, false, std::nullopt, false, 700, std::nullopt, false};
    const SdlSettings zoomAndSize{192, false, 3, false, 700, 933, false};
    struct Case {
        const char* name;
        DeviceOptions parsed;
        GivenAtStart given;
        SdlSettings saved;
        int width, height, zoom;
        bool maximized;
    } cases[] = {
        {"a size and maximised", defaults, {}, sized, 700, 933, 0, true},
        {"a width without its height is no size", defaults, {}, halfSized, 0, 0, 0, false},
        {"a zoom saved wins over a size", defaults, {}, zoomAndSize, 0, 0, 3, false},
        {"a zoom given wins over both", zoomGiven, {false, false, true}, sized, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindow start = ApplySettings(c.parsed, c.given, c.saved);
        EXPECT_EQ(start.width, c.width);
        EXPECT_EQ(start.height, c.height);
        EXPECT_EQ(start.options.zoom, c.zoom);
        EXPECT_EQ(start.maximized, c.maximized);
    }
    // A zoom given at start forgets the size and maximised for the next start too.
    SdlSettings chosen = ChosenAtStart(sized, {false, false, true}, zoomGiven);
    EXPECT_EQ(chosen, (SdlSettings{192, false, 2, false}));
}

TEST(SettingsStart, WhatAStartGivesIsKept) {
    DeviceOptions parsed;
    parsed.dpi = 96;
    parsed.landscape = true;
    parsed.zoom = 2;
    const SdlSettings saved{240, false, 4, true};
    struct Case {
        const char* name;
        GivenAtStart given;
        SdlSettings saved;
        SdlSettings chosen;
    };
    const Case cases[] = {
        {"nothing given keeps the settings", {}, saved, saved},
        {"nothing given, nothing saved", {}, {}, {}},
        {"density and orientation", {true, true, false}, saved, {96, true, 4, true}},
        {"zoom leaves fullscreen", {false, false, true}, saved, {240, false, 2, false}},
        {"over no settings", {true, true, false}, {}, {96, true, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChosenAtStart(c.saved, c.given, parsed), c.chosen);
    }
}

// A disk that fills mid-save: the old settings stay, and the save says why.
TEST_F(SettingsTest, SaveOnAFullDiskKeepsTheOldSettings) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    const SdlSettings old{96, false, 2, false};
    const SdlSettings next{192, true, 1, true};
    SaveSettings(old);
    // Nothing of the new file written, and all but its last byte.
    for (rlim_t limit : {rlim_t{0}, FormatSettings(next).size() - 1}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(store_writers::SaveOnAFullDisk(limit, [&] { SaveSettings(next); }),
                  "zelvane21: cannot save the settings to " + File().string() +
                      ": File too large\n");
        EXPECT_EQ(LoadSettings(), old);
        EXPECT_EQ(LeftBehind(Folder()), std::vector<std::string>());
    }
}

TEST_F(SettingsTest, WritersAtOnceNeverBreakTheFile) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    const SdlSettings old{96, false, 2, false};
    auto settings = [](int writer, int write) {
        return NthSettings(static_cast<std::uint32_t>(writer * 1000 + write));
    };
    store_writers::RunWritersAtOnce({
        {Folder(), "settings"},
        [&] { SaveSettings(old); },
        [&](int writer, int write) { SaveSettings(settings(writer, write)); },
        [&](int writer, int write) { return FormatSettings(settings(writer, write)); },
        [] { return FormatSettings(LoadSettings()); },
    });
}

TEST_F(SettingsTest, KilledMidWriteLeavesWrittenSettings) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    // The n-th save is NthSettings(n); a broken or missing file loads none of them.
    store_writers::RunKillLoop({
        {Folder(), "settings"},
        NTH_SETTINGS,
        [](std::uint32_t n) { SaveSettings(NthSettings(n)); },
        [] { return WhichNthSettings(LoadSettings()); },
    });
}
} // namespace
