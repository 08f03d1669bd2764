// Writes small valid inputs for the fuzzers, a folder for each under <folder>:
// for the resource readers (res, pe, dib) a .res and PE32 and PE32+ libraries
// holding names, numbers, languages and bitmaps, and a bitmap of each kind we
// decode; settings files, high-score files, a kept game and records of
// games as a save writes them; and launcher command lines with options in
// both forms, help and the environment's variables.
#include "engine/HighScore.h"
#include "engine/KeptGame.h"
#include "platform/backends/sdl/Settings.h"
#include "tests/platform/ResourceImages.h"
#include "window/Statistics.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace resimg;

bool Write(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool Write(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Launcher inputs: the arguments between NULs, the variables written NAME=value.
using namespace std::string_view_literals;
const std::string_view COMMAND_LINES[] = {
    "--dpi=96\0--landscape\0--zoom\0"
    "3"sv,
    "--portrait\0--dpi\0"
    "480\0-h"sv,
    "ZELVANE_DPI=120\0ZELVANE_ORIENTATION=landscape\0ZELVANE_ZOOM=2\0--zoom=1"sv,
    "--version"sv,
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds <folder>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const DibFormat formats[] = {
        {1},
        {4},
        {8},
        {16},
        {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x001F}},
        {24},
        {32},
        {32, Layout::Bitfields, 124, {0xFF0000, 0xFF00, 0xFF}},
        {8, Layout::Core, 12},
    };
    std::vector<Resource> resources = {
        {10, 1, 1033, {1, 2, 3}},
        {u"TYPE", u"NAME", 0, {4}},
        {6, 1, 1031, {5, 6}},
    };
    bool ok = true;
    int n = 0;
    for (const DibFormat& format : formats) {
        Dib dib = PatternDib(format, 5, n % 2 ? -3 : 3);
        ok &= Write(folder / "dib" / ("dib" + std::to_string(++n)), dib.bytes);
        resources.push_back({2, n, 1033, dib.bytes});
    }
    ok &= Write(folder / "res" / "sample.res", ResFile(resources));
    ok &= Write(folder / "pe" / "pe32.dll", PeFile(resources, {MACHINE_ARMNT, false}).bytes);
    ok &= Write(folder / "pe" / "pe32plus.dll", PeFile(resources, {MACHINE_AMD64, true}).bytes);
    n = 0;
    for (const SdlSettings& settings :
         {SdlSettings{96, true, 3, false}, SdlSettings{480, false, 8, true}, SdlSettings{}})
        ok &= Write(folder / "settings" / ("settings" + std::to_string(++n)),
                    FormatSettings(settings));
    for (int score : {0, 1234, INT_MAX})
        ok &=
            Write(folder / "highscore" / ("score" + std::to_string(score)), FormatHighScore(score));
    KeptGame kept{};
    kept.state.pileCount[0] = 2;
    kept.state.pileCards[0][0] = 1;
    kept.state.pileCards[0][1] = 9;
    kept.state.currentCard = 40;
    for (int code : {1, 9, 40})
        kept.state.deckDrawn[code - 1] = true;
    kept.state.deckCount = 3;
    kept.state.score = 35;
    kept.label = L"Natural Blackjack! +35";
    kept.scorePane = L"Score: 35";
    kept.cardsPane = L"Cards Left: 49";
    ok &= Write(folder / "keptgame" / "game", FormatKeptGame(kept));
    GameRecord record;
    ok &= Write(folder / "statistics" / "empty", FormatGameRecord(record));
    record.abandoned = 2;
    for (int i = 0; i < 52; ++i) {
        record.AddFinished({i * 37 % 500, "2026-12-25", {i % 3, i % 2, 0, i % 4, 1}});
        if (i == 2 || i == 51)
            ok &= Write(folder / "statistics" / ("games" + std::to_string(i + 1)),
                        FormatGameRecord(record));
    }
    n = 0;
    for (std::string_view line : COMMAND_LINES)
        ok &= Write(folder / "options" / ("options" + std::to_string(++n)), line);
    if (!ok) {
        std::fputs("cannot write the seeds\n", stderr);
        return 1;
    }
    return 0;
}
