// Options > Statistics on the handheld at 96 and 192 DPI, upright and on its
// side: a known record's numbers in their labels, the chart's bars at their
// heights and the mean line at the mean, every control inside the screen and
// clear of the others, the layout following the device as it turns, and
// Reset asked with Yes and No by tap and by key; OK, Enter and Escape close.
#include "GameFixture.h"

#include "engine/GameText.h"
#include "engine/HighScore.h"
#include "window/Statistics.h"

#include <cmath>

namespace game_test {
namespace {

const COLORREF BAR_BLUE = RGB(16, 60, 140);
const COLORREF MEAN_RED = RGB(208, 0, 0);
const COLORREF CHART_WHITE = RGB(255, 255, 255);

// Twelve finished games, the best of them on the chart's scale top (200),
// and three abandoned: mean 91.7, median 100, the last ten's mean 90.
const int SCORES[] = {200, 0, 0, 150, 100, 0, 50, 100, 150, 200, 100, 50};

void RecordKnownGames() {
    for (int score : SCORES)
        RecordFinishedGame(FinishedGame{score, "2026-12-01", {}});
    for (int i = 0; i < 3; ++i)
        RecordAbandonedGame();
}

// The statistics dialog while it is up: the active window over the game's.
HWND StatsDialog() {
    HWND active = GetActiveWindow();
    return active != Handheld::Dialog() ? active : nullptr;
}

std::wstring StatText(int id) {
    wchar_t buffer[64] = {};
    GetWindowTextW(GetDlgItem(StatsDialog(), id), buffer, 64);
    return buffer;
}

RECT ScreenRectOf(int id) {
    RECT rc{0, 0, 0, 0};
    GetWindowRect(GetDlgItem(StatsDialog(), id), &rc);
    return rc;
}

POINT CentreOf(const RECT& rc) {
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

struct Screen {
    int dpi;
    bool landscape;
};

class StatisticsDialogTest : public GameFixture, public ::testing::WithParamInterface<Screen> {
protected:
    Handheld& OpenHere() { return Open(GetParam().dpi, GetParam().landscape); }
};

const int NUMBERS[] = {IDC_STATS_FINISHED, IDC_STATS_ABANDONED, IDC_STATS_BEST,
                       IDC_STATS_MEAN,     IDC_STATS_MEDIAN,    IDC_STATS_LAST10};

TEST_P(StatisticsDialogTest, ShowsTheRecordAsNumbersAndAChart) {
    RecordKnownGames();
    Handheld& h = OpenHere();
    h.Statistics();
    h.backend.Call([&] {
        ASSERT_NE(StatsDialog(), nullptr) << "no dialog came up";
        std::vector<std::wstring> numbers;
        for (int id : NUMBERS)
            numbers.push_back(StatText(id));
        EXPECT_EQ(numbers,
                  (std::vector<std::wstring>{L"12", L"3", L"200", L"91.7", L"100.0", L"90.0"}));
        EXPECT_EQ(GetFocus(), GetDlgItem(StatsDialog(), IDOK)) << "OK starts with the focus";
        ASSERT_FALSE(h.backend.Said().empty());
        EXPECT_EQ(h.backend.Said().back(),
                  "Statistics. Games finished 12. Games abandoned 3. Best score 200. Mean score "
                  "91.7. Median score 100.0. Mean of last 10 90.0. Last 50 scores Mean. OK.")
            << "what a screen reader hears as it opens";

        // Each bar's height, read off the screen from the plot's last row
        // up, is its score's share of the tallest, which stands on the
        // scale's top; a score of 0 has no bar.
        const RECT chart = ScreenRectOf(IDC_STATS_CHART);
        const int bottom = chart.bottom - h.Px(1) - 1;
        std::vector<std::pair<int, int>> bars; // first column, width
        for (int x = chart.left; x < chart.right; ++x) {
            if (h.backend.Pixel(x, bottom) != BAR_BLUE)
                continue;
            if (bars.empty() || bars.back().first + bars.back().second != x)
                bars.push_back({x, 0});
            ++bars.back().second;
        }
        auto heightAt = [&](int x) {
            int y = bottom;
            while (y > chart.top &&
                   (h.backend.Pixel(x, y - 1) == BAR_BLUE || h.backend.Pixel(x, y - 1) == MEAN_RED))
                --y;
            return bottom - y + 1;
        };
        ASSERT_EQ(bars.size(), 9u) << "a bar for each score but the three of 0";
        const int tallest = heightAt(bars[0].first);
        size_t bar = 0;
        for (int score : SCORES) {
            if (score == 0)
                continue;
            SCOPED_TRACE("the bar of " + std::to_string(score));
            EXPECT_EQ(bars[bar].second, bars[0].second) << "every bar is as wide";
            EXPECT_EQ(heightAt(bars[bar].first), std::lround(score * tallest / 200.0));
            ++bar;
        }
        EXPECT_EQ(bars[1].first - bars[0].first, 3 * (bars[0].second + h.Px(1)))
            << "the two games of 0 between the first two bars keep their places";

        // The mean line, right of the last bar, two 96-DPI pixels thick.
        const int x = chart.right - h.Px(2);
        int red = 0, lowest = 0;
        for (int y = chart.top; y < chart.bottom; ++y)
            if (h.backend.Pixel(x, y) == MEAN_RED) {
                ++red;
                lowest = y;
            }
        EXPECT_EQ(red, h.Px(2));
        const double mean = 1100.0 / 12;
        EXPECT_NEAR(bottom - lowest, mean * tallest / 200 - h.Px(1), 1.0);
        EXPECT_EQ(h.backend.Pixel(x, lowest + h.Px(2)), CHART_WHITE);
    });
    h.backend.Key(VK_RETURN);
    h.backend.Call([] { EXPECT_EQ(StatsDialog(), nullptr) << "Enter closes it"; });
    h.backend.Close();
    h.Run();
}

// Every control lies inside the dialog, which fills the work area, and clear
// of every other; turned, the dialog takes the other layout and keeps its
// numbers.
TEST_P(StatisticsDialogTest, EveryControlHasItsPlaceAndTheLayoutTurnsWithTheDevice) {
    RecordKnownGames();
    Handheld& h = OpenHere();
    auto check = [&h](const char* when) {
        SCOPED_TRACE(when);
        HWND dlg = StatsDialog();
        ASSERT_NE(dlg, nullptr);
        RECT client;
        GetWindowRect(dlg, &client);
        const RECT work = h.plat.device.WorkArea();
        EXPECT_EQ((std::vector<LONG>{client.left, client.top, client.right, client.bottom}),
                  (std::vector<LONG>{work.left, work.top, work.right, work.bottom}));
        std::vector<RECT> placed;
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(c);
            if (id == 0)
                continue; // the command bar's own windows
            RECT rc;
            GetWindowRect(c, &rc);
            SCOPED_TRACE("control " + std::to_string(id));
            EXPECT_TRUE(rc.left >= work.left && rc.top >= work.top && rc.right <= work.right &&
                        rc.bottom <= work.bottom);
            for (const RECT& other : placed)
                EXPECT_FALSE(rc.left < other.right && other.left < rc.right &&
                             rc.top < other.bottom && other.top < rc.bottom)
                    << "overlaps the control at " << other.left << "," << other.top << " "
                    << other.right << "," << other.bottom << "; it lies at " << rc.left << ","
                    << rc.top << " " << rc.right << "," << rc.bottom;
            placed.push_back(rc);
        }
        EXPECT_EQ(StatText(IDC_STATS_MEAN), L"91.7");
    };
    h.Statistics();
    h.backend.Call([&] { check("as it opens"); });
    h.backend.Rotate();
    h.backend.Call([&] {
        check("turned");
        const RECT a = ScreenRectOf(IDC_STATS_MEAN_LABEL),
                   b = ScreenRectOf(IDC_STATS_FINISHED_LABEL);
        EXPECT_EQ(a.top == b.top, !GetParam().landscape)
            << "on its side the totals stand in two columns, upright in one";
    });
    h.backend.Key(VK_ESCAPE);
    h.backend.Close();
    h.Run();
}

// Reset asks first, No being the default; Yes empties the record, and the
// dialog shows it empty; the high score stays.
TEST_P(StatisticsDialogTest, ResetAsksAndEmptiesOnlyOnYes) {
    struct Case {
        const char* name;
        std::function<void(Handheld&)> ask;    // opens the question
        std::function<void(Handheld&)> answer; // answers it
        bool emptied;
    };
    auto tapReset = [](Handheld& h) {
        h.backend.Call([] { Handheld::TapScreen(CentreOf(ScreenRectOf(IDC_STATS_RESET))); });
    };
    auto tapYes = [](Handheld& h) {
        h.backend.Call([&h] { Handheld::TapScreen(CentreOf(h.alerts.back().ok)); });
    };
    auto tapNo = [](Handheld& h) {
        h.backend.Call([&h] { Handheld::TapScreen(CentreOf(h.alerts.back().no)); });
    };
    const Case cases[] = {
        {"tapped, then No", tapReset, tapNo, false},
        {"tapped, then Yes", tapReset, tapYes, true},
        {"Tab and Enter, then Enter: No is the default",
         [](Handheld& h) {
             h.backend.Key(VK_TAB);
             h.backend.Key(VK_RETURN);
         },
         [](Handheld& h) { h.backend.Key(VK_RETURN); }, false},
        {"Left and Space, then Tab and Enter: Yes",
         [](Handheld& h) {
             h.backend.Key(VK_LEFT);
             h.backend.Key(VK_SPACE);
         },
         [](Handheld& h) {
             h.backend.Key(VK_TAB);
             h.backend.Key(VK_RETURN);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameRecord();
        RecordKnownGames();
        WriteHighScore(1234);
        Handheld& h = OpenHere();
        h.Statistics();
        c.ask(h);
        h.backend.Call([&h] {
            ASSERT_EQ(h.alerts.size(), 1u) << "Reset asks first";
            EXPECT_EQ(h.alerts.back().text, GameText(L"Reset the statistics?\nThe record of games "
                                                     L"is emptied. The high score stays."));
        });
        c.answer(h);
        h.backend.Call([&] {
            ASSERT_NE(StatsDialog(), nullptr) << "the dialog stays up after the answer";
            EXPECT_EQ(StatText(IDC_STATS_FINISHED), c.emptied ? L"0" : L"12");
            EXPECT_EQ(StatText(IDC_STATS_MEAN), c.emptied ? L"\u2013" : L"91.7");
            const RECT chart = ScreenRectOf(IDC_STATS_CHART);
            bool anyBar = false;
            for (int x = chart.left; x < chart.right; ++x)
                anyBar |= h.backend.Pixel(x, chart.bottom - h.Px(1) - 1) == BAR_BLUE;
            EXPECT_EQ(anyBar, !c.emptied) << "the chart's bars";
        });
        h.backend.Call([] { Handheld::TapScreen(CentreOf(ScreenRectOf(IDOK))); });
        h.backend.Call([] { EXPECT_EQ(StatsDialog(), nullptr) << "OK closes it"; });
        h.backend.Close();
        h.Run();
        const GameRecord record = ReadGameRecord();
        EXPECT_EQ(record.finished, c.emptied ? 0 : 12);
        EXPECT_EQ(record.abandoned, c.emptied ? 0 : 3);
        EXPECT_EQ(ReadHighScore(), 1234);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StatisticsDialogTest,
                         ::testing::Values(Screen{96, false}, Screen{96, true}, Screen{192, false},
                                           Screen{192, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.dpi) +
                                    (info.param.landscape ? "_landscape" : "_portrait");
                         });

} // namespace
} // namespace game_test
