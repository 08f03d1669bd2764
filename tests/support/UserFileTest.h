// Test helpers for the program's small files in the user's folders (the high
// score, the window's settings): a fixture whose XDG folder and home lie in a
// temporary folder of the test's own, and files put, read and listed there.
#pragma once

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace user_file_test {

namespace fs = std::filesystem;

inline void PutFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::optional<std::string> FileContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What a folder holds besides the file `name` and its writers' lock file.
inline std::vector<std::string> LeftBehind(const fs::path& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string entryName = entry.path().filename();
        if (entryName != name && entryName != name + ".lock")
            names.push_back(entryName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// $variable and HOME inside a temporary folder, m_root; neither the XDG folder
// nor the home exists yet, so every test also sees the first save.
class UserFileTest : public ::testing::Test {
protected:
    UserFileTest(const char* variable, const char* xdgFolder)
        : m_variable(variable), m_xdgFolder(xdgFolder) {}

    void SetUp() override {
        char pattern[] = "/tmp/zelvane21-userfile.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_xdg.emplace(m_variable, (m_root / m_xdgFolder).string());
        m_home.emplace("HOME", (m_root / "home").string());
    }

    void TearDown() override {
        m_xdg.reset();
        m_home.reset();
        std::error_code ec;
        // A test may leave a folder read-only; open it up so it can be removed.
        for (auto it = fs::recursive_directory_iterator(m_root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }

    // The program's folder under the XDG folder.
    fs::path Folder() const { return m_root / m_xdgFolder / "zelvane21"; }

    fs::path m_root;

private:
    const char* m_variable;
    const char* m_xdgFolder;
    std::optional<ScopedEnv> m_xdg;
    std::optional<ScopedEnv> m_home;
};

} // namespace user_file_test
