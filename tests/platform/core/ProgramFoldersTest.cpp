// The order in which the program's files are looked for: its folder, a build
// tree's data folder, the install's data folder beside it, the configured one,
// then the system's data folders from XDG_DATA_DIRS.
#include "platform/core/ProgramFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

TEST(ProgramFoldersTest, SearchOrder) {
    TempFolder build;
    build.Touch("data/pegcards.dll");
    const std::string tree = build.Path();
    const std::string beside = fs::path(tree).parent_path().string() + "/share/zelvane21";
    const std::string installed = "/opt/z/bin";
    struct Case {
        const char* what;
        std::string program;
        std::optional<std::string> xdgDataDirs; // none: unset
        Folders expected;
    } cases[] = {
        {"an install, XDG_DATA_DIRS unset",
         installed,
         {},
         {"/opt/z/bin", "/opt/z/share/zelvane21", "/usr/share/games/zelvane21",
          "/usr/local/share/zelvane21", "/usr/share/zelvane21"}},
        {"XDG_DATA_DIRS empty means its default",
         installed,
         "",
         {"/opt/z/bin", "/opt/z/share/zelvane21", "/usr/share/games/zelvane21",
          "/usr/local/share/zelvane21", "/usr/share/zelvane21"}},
        {"a build tree's data folder after the program's own",
         tree,
         "/xdg",
         {tree, tree + "/data", beside, "/usr/share/games/zelvane21", "/xdg/zelvane21"}},
        {"relative and empty entries are ignored, the rest kept in order",
         installed,
         "xdg/rel::/b/:./c:/a",
         {"/opt/z/bin", "/opt/z/share/zelvane21", "/usr/share/games/zelvane21", "/b/zelvane21",
          "/a/zelvane21"}},
        {"a folder twice is kept once, where it first comes",
         installed,
         "/opt/z/share:/usr/share/games:/usr/share/games/:/usr/share",
         {"/opt/z/bin", "/opt/z/share/zelvane21", "/usr/share/games/zelvane21",
          "/usr/share/zelvane21"}},
        {"an unknown program folder leaves the configured and system ones",
         "",
         "/a",
         {"/usr/share/games/zelvane21", "/a/zelvane21"}},
    };
    for (const Case& c : cases) {
        PlatFolderSources sources;
        sources.programFolder = c.program;
        sources.relativeDataPath = "../share/zelvane21";
        sources.configuredFolder = "/usr/share/games/zelvane21";
        sources.xdgDataDirs = c.xdgDataDirs ? c.xdgDataDirs->c_str() : nullptr;
        EXPECT_EQ(PlatFileFolders(sources), c.expected) << c.what;
    }
}

} // namespace
