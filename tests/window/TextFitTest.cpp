// Every text of the game in every language it is translated into, and in
// English, fits where it is shown, at both densities and both ways up: the
// dialog's labels with each text they take, the status bar's panes, the menu
// bar's buttons and the bar itself, the pop-up menus, the alerts and their
// buttons, the statistics dialog's labels, numbers and buttons. Each text is measured as its
// control draws it (tests/platform/TextRoom.h); a failure names the language, the screen, the text
// and the pixels it lacks.
#include "GameFixture.h"
#include "Languages.h"

#include "engine/GameText.h"
#include "engine/HighScore.h"
#include "platform/core/Languages.h"
#include "platform/loader/Resources.h"
#include "platform/loader/SystemStringIds.h"
#include "platform/loader/SystemStrings.h"
#include "tests/platform/TextRoom.h"
#include "window/Statistics.h"

#include <tuple>

namespace game_test {
namespace {

struct Screen {
    int dpi;
    bool landscape;
};
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.dpi << " DPI " << (screen.landscape ? "landscape" : "portrait");
}

std::wstring Formatted(const wchar_t* english, int number) {
    wchar_t text[256];
    std::swprintf(text, std::size(text), GameText(english), number);
    return text;
}

// The string-table text `id` in the user's language, as the status bar loads it.
std::wstring String(UINT id) {
    LPCWSTR text = nullptr;
    int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return text ? std::wstring(text, static_cast<size_t>(n)) : std::wstring();
}

class TextFitTest : public GameFixture,
                    public ::testing::WithParamInterface<std::tuple<std::string, Screen>> {
protected:
    void TearDown() override { SetGameTexts({}); } // every other test runs in English

    // "de, 96 DPI portrait" for failure messages.
    std::string Where() const {
        const auto& [language, screen] = GetParam();
        return (language.empty() ? std::string("English") : language) + ", " +
               std::to_string(screen.dpi) + " DPI " + (screen.landscape ? "landscape" : "portrait");
    }

    Handheld& OpenInLanguage() {
        const auto& [language, screen] = GetParam();
        std::vector<std::string> languages;
        if (!language.empty())
            languages.push_back(language);
        return Open(screen.dpi, screen.landscape, ZELVANE_TEST_DATA, false, languages);
    }

    void ExpectFits(const TextRoom& room, const std::wstring& text, const std::string& what) {
        EXPECT_TRUE(FitsIn(room, text)) << Where() << ": " << what;
    }

    // The labels with every text the game gives them.
    void CheckDialog() {
        HWND dialog = Handheld::Dialog();
        HWND label = GetDlgItem(dialog, IDC_NEXTCARD_LABEL);
        ExpectFits(StaticRoom(label), Handheld::Text(IDC_NEXTCARD_LABEL), "the Next Card label");
        const TextRoom message = StaticRoom(GetDlgItem(dialog, IDC_MESSAGE));
        for (const wchar_t* text : {L"Natural Blackjack! +35", L"Five Card Charlie!",
                                    L"Board Cleared! +45", L"Cleared the deck! +60"})
            ExpectFits(message, GameText(text), "the message line");
        ExpectFits(message, Formatted(L"Pile %d Cleared!", 5), "the message line");
        for (int k = 0; k < 5; ++k)
            ExpectFits(StaticRoom(GetDlgItem(dialog, IDC_PILE1_TOTAL + k)), L"21",
                       "pile " + std::to_string(k + 1) + "'s total");
    }

    // Each pane with its texts at the start and its widest in play.
    void CheckStatusBar() {
        auto* bar = static_cast<CStatusBar*>(
            CWnd::FromHandlePermanent(GetDlgItem(Handheld::Dialog(), AFX_IDW_STATUS_BAR)));
        ASSERT_NE(bar, nullptr);
        const TextRoom score = StatusPaneRoom(*bar, 0), cards = StatusPaneRoom(*bar, 1);
        ExpectFits(score, String(ID_INDICATOR_SCORE), "the score pane");
        ExpectFits(score, Formatted(L"Score: %d", 1234), "the score pane");
        ExpectFits(cards, String(ID_INDICATOR_CARDS), "the cards pane");
        ExpectFits(cards, Formatted(L"Cards Left: %d", 52), "the cards pane");
    }

    // Both menu-bar buttons' labels, and every button on the bar.
    void CheckCommandBar() {
        HWND bar = Handheld::CommandBar();
        int i = 0;
        for (UINT menu : {IDM_FILE_MENU, IDM_OPTIONS_MENU}) {
            wchar_t label[256] = {};
            ASSERT_LT(SendMessageW(bar, TB_GETBUTTONTEXTW, menu, 0), LRESULT(std::size(label)));
            SendMessageW(bar, TB_GETBUTTONTEXTW, menu, reinterpret_cast<LPARAM>(label));
            ExpectFits(CommandBarButtonRoom(bar, i++), label, "a menu-bar button");
        }
        RECT client{0, 0, 0, 0};
        GetClientRect(bar, &client);
        const int buttons = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
        RECT last{0, 0, 0, 0};
        SendMessageW(bar, TB_GETITEMRECT, buttons - 1, reinterpret_cast<LPARAM>(&last));
        EXPECT_TRUE(Within(RECT{0, 0, last.right, client.bottom}, client))
            << Where() << ": the command bar's " << buttons << " buttons";
    }

    // The open pop-up menu of menu-bar button `popup`: its items, and it on the screen.
    void CheckMenu(int popup) {
        HWND menu = PlatCommandBarMenu(Handheld::CommandBar());
        ASSERT_NE(menu, nullptr) << "the pop-up menu did not open";
        const ResourceEntry* found =
            PlatFindResource(nullptr, RT_MENU, MAKEINTRESOURCE(IDR_MENUBAR));
        std::vector<MenuItem> items;
        ASSERT_TRUE(found && ParseMenu(found->data, found->size, items));
        const MenuItem& shown = items.at(static_cast<size_t>(popup));
        const std::string name = "the menu " + PlatToUtf8(shown.text.c_str(), shown.text.size());
        for (size_t i = 0; i < shown.items.size(); ++i)
            if (!shown.items[i].IsSeparator())
                ExpectFits(PopupMenuItemRoom(menu, static_cast<int>(i)), shown.items[i].text,
                           "an item of " + name);
        RECT rc{0, 0, 0, 0};
        GetWindowRect(menu, &rc);
        EXPECT_TRUE(Within(rc, Plat().device.ScreenRect())) << Where() << ": " << name;
    }

    // The statistics dialog over a record whose numbers are as wide as a
    // player's will be (five-figure scores, means with their tenths): every label and button with
    // its text, and the empty chart's line in the chart.
    void CheckStatistics() {
        HWND dialog = GetActiveWindow();
        ASSERT_NE(dialog, Handheld::Dialog()) << "the statistics did not open";
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(c);
            const std::wstring text = Handheld::WindowText(c);
            const std::string what = "control " + std::to_string(id) + " of the statistics";
            if (id == IDOK || id == IDC_STATS_RESET) {
                RECT rc;
                GetClientRect(c, &rc);
                ExpectFits(MessageBoxButtonRoom(rc), text, what);
            } else if (id != 0 && id != IDC_STATS_CHART) {
                ExpectFits(StaticRoom(c), text, what);
            }
        }
        TextRoom chart = StaticRoom(GetDlgItem(dialog, IDC_STATS_CHART));
        chart.format = DT_CENTER | DT_SINGLELINE;
        ExpectFits(chart, GameText(L"No finished games yet"), "the empty chart's line");
    }

    // An alert as it comes up: its text within the box, its button's label
    // within the button, the box on the screen.
    void CheckAlert(const PlatAlert& alert) {
        const std::string name =
            "the alert \"" + PlatToUtf8(alert.text, std::wcslen(alert.text)) + "\"";
        ExpectFits(MessageBoxTextRoom(alert.box), alert.text, "an alert");
        const bool yesNo = alert.noButton.right > alert.noButton.left;
        ExpectFits(MessageBoxButtonRoom(alert.okButton),
                   PlatSystemString(yesNo ? IDS_SYSTEM_YES : IDS_SYSTEM_OK),
                   "the first button of " + name);
        if (yesNo)
            ExpectFits(MessageBoxButtonRoom(alert.noButton), PlatSystemString(IDS_SYSTEM_NO),
                       "the No button of " + name);
        RECT rc{0, 0, 0, 0};
        GetWindowRect(alert.box, &rc);
        EXPECT_TRUE(Within(rc, Plat().device.ScreenRect())) << Where() << ": " << name;
    }
};

TEST_P(TextFitTest, EveryTextFitsWhereItIsShown) {
    const std::string& language = std::get<0>(GetParam());
    Handheld& h = OpenInLanguage();
    h.backend.OnAlert([this, &h](const PlatAlert& alert) {
        h.alerts.push_back(SeenAlert{alert.box, alert.text, alert.okButton, alert.noButton});
        CheckAlert(alert);
    });

    h.backend.Call([&] {
        if (!language.empty()) {
            const ResourceEntry* dialog =
                PlatFindResource(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_MAIN));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->language, PlatLanguageId(language))
                << "the program has no resources in " << language;
        }
        CheckDialog();
        CheckStatusBar();
        CheckCommandBar();
    });
    for (int popup : {0, 1}) {
        h.TapBarButton(popup);
        h.backend.Call([this, popup] { CheckMenu(popup); });
        h.TapClient(0, 0); // outside the menu, which closes it
    }

    // The game that scores 80, with a card refused on pile 1 at 20: all the game's alerts.
    DealGameScoring80(deals);
    h.NewGame();
    for (int tap = 0; tap < 5; ++tap)
        h.TapPile(0);
    h.Answer();
    for (int k = 1; k < 5; ++k) {
        h.TapPile(k);
        h.TapPile(k);
    }
    h.Answer();
    h.Answer();
    h.backend.Call([] { WriteHighScore(1234); });
    h.ShowHighScore();
    h.Answer();
    h.About();
    h.Answer();
    h.backend.Call([] {
        ResetGameRecord();
        RecordFinishedGame(FinishedGame{12345, "2026-12-01", {}});
        RecordAbandonedGame();
    });
    h.Statistics();
    h.backend.Call([this] { CheckStatistics(); });
    h.backend.Key(VK_LEFT);   // to Reset
    h.backend.Key(VK_RETURN); // which asks
    h.backend.Key(VK_RETURN); // No
    h.backend.Key(VK_ESCAPE);
    h.backend.Close();
    h.Run();

    std::vector<std::wstring> seen;
    for (const SeenAlert& alert : h.alerts)
        seen.push_back(alert.text);
    ASSERT_EQ(seen.size(), 6u) << "the alerts the script plays for";
    seen.erase(seen.begin() + 4); // About's, which GameWindowTest reads
    EXPECT_EQ(seen, (std::vector<std::wstring>{
                        GameText(L"Cannot place card here!"), GameText(L"Game Over!"),
                        GameText(L"New High Score!"), Formatted(L"High Score: %d", 1234),
                        GameText(L"Reset the statistics?\nThe record of games is emptied. The "
                                 L"high score stays.")}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest,
                         ::testing::Combine(::testing::ValuesIn(EnglishAndTranslations()),
                                            ::testing::Values(Screen{96, false}, Screen{96, true},
                                                              Screen{192, false},
                                                              Screen{192, true})),
                         [](const ::testing::TestParamInfo<TextFitTest::ParamType>& info) {
                             const std::string& language = std::get<0>(info.param);
                             const Screen& screen = std::get<1>(info.param);
                             return (language.empty() ? std::string("English") : language) + "_" +
                                    std::to_string(screen.dpi) +
                                    (screen.landscape ? "_landscape" : "_portrait");
                         });

} // namespace
} // namespace game_test
