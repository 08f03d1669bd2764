// The game's window on the headless device, through the real message loop:
// what the board shows at start and after taps, the alerts of a whole game
// and the high score it keeps, which taps reach which pile, the bomb card's
// picture, the labels' places and colours, the card libraries it falls back
// on, help and About, and that painting leaves no GDI object behind.
#include "GameFixture.h"

#include "engine/HighScore.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ChildProcesses.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace game_test {
namespace {

// Plays the game as a user would on a simulated handheld and compares what is seen with known
// pictures, texts and counts. Each test opens a window for a density, shape and data folder,
// scripts the cards in deals, and queues taps, answers and checks. Nothing queued happens until
// Run, so a Call body sees the window as the steps before it left it, while alerts and launches
// are read after Run returns. Whatever a queued check captures by reference must therefore outlive
// Run. Steps must match the alerts that come up, with one answer for each, or the later ones fall
// out of step.
class GameWindowTest : public GameFixture {};

// Any density other than 192 gets the 96 DPI library, so a test at another density has to name its
// library itself.
LPCWSTR CardLibrary(int dpi) {
    return dpi == 192 ? L"pegcards.192.dll" : L"pegcards.96.dll";
}

// Keeps the order of the alerts, so comparing the result with a list also fails on an extra,
// missing or swapped alert.
std::vector<std::wstring> Texts(const std::vector<SeenAlert>& alerts) {
    std::vector<std::wstring> texts;
    for (const SeenAlert& a : alerts)
        texts.push_back(a.text);
    return texts;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so a
// comparison with expected text still fails when the file is missing.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A RECT has no equality operator; as a vector of left, top, right and bottom it can be compared
// in one expectation, and a failure prints its four numbers.
std::vector<int> Edges(const RECT& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// The limits leave a gap for blended glyph edges: RGB(200, 200, 120) is too blue for yellow and
// not blue enough for white, so it counts as neither. No colour can pass both tests.
bool YellowDominant(COLORREF c) {
    return GetRValue(c) >= 160 && GetGValue(c) >= 160 && GetBValue(c) <= 96;
}
bool WhiteDominant(COLORREF c) {
    return GetRValue(c) >= 160 && GetGValue(c) >= 160 && GetBValue(c) >= 160;
}

// The pixels of a label's place that pass a test.
int CountIn(const Handheld& h, const RECT& rc, bool (*test)(COLORREF)) {
    int n = 0;
    // Right and bottom are exclusive, as in any RECT, so an empty place counts 0.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (test(h.ClientPixel(x, y)))
                ++n;
    return n;
}

// Pile k's outline in the 96-DPI layout's numbers, scaled: its edges show
// the outline pen, two pixels across each edge, and inside it lies the board.
void ExpectOutline(const Handheld& h, int k) {
    // Worked for pile 1 at 192 DPI: left 52 becomes 104, top 20 becomes 40, right 97 becomes 194
    // and bottom 130 becomes 260. Neighbours share an edge, since pile 0 also ends at 52, so one
    // pen line serves as the right edge of one pile and the left edge of the next.
    const int l = h.Px(7 + 45 * k), t = h.Px(20), r = h.Px(52 + 45 * k), b = h.Px(130);
    const int midX = (l + r) / 2, midY = (t + b) / 2;
    // The four edges are probed at their middles, away from the corners. The right and bottom
    // probes step back by one because those coordinates are exclusive, which still lands on the
    // two-pixel pen.
    EXPECT_EQ(h.ClientPixel(l, midY), OUTLINE_GREEN) << "left edge of pile " << k;
    EXPECT_EQ(h.ClientPixel(r - 1, midY), OUTLINE_GREEN) << "right edge of pile " << k;
    EXPECT_EQ(h.ClientPixel(midX, t), OUTLINE_GREEN) << "top edge of pile " << k;
    EXPECT_EQ(h.ClientPixel(midX, b - 1), OUTLINE_GREEN) << "bottom edge of pile " << k;
    // Two pixels in is past the pen but still left of the card slot; a probe further right could
    // hit a card picture instead of the board.
    EXPECT_EQ(h.ClientPixel(l + 2, midY), BOARD_GREEN) << "inside pile " << k;
}

// Five empty piles, the card back in hand, totals of 0 and no message.
void ExpectEmptyBoard(const Handheld& h, const Picture& emptyPile, const Picture& back) {
    // Reads the live window, so it has to be called from a queued step, while the window exists.
    for (int k = 0; k < 5; ++k) {
        ExpectOutline(h, k);
        EXPECT_TRUE(h.Shows(emptyPile, CardSlotRect(k, 0))) << "empty pile " << k;
        EXPECT_EQ(Handheld::Total(k), L"0") << "total of pile " << k;
    }
    EXPECT_TRUE(h.Shows(back, HandCardRect())) << "the hand";
    EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"");
    EXPECT_EQ(Handheld::Text(IDC_NEXTCARD_LABEL), L"Next Card");
    EXPECT_EQ(Handheld::Pane(0), L"Score: 0");
    // The full 52 goes with the card back in hand: no card is dealt until New Game, which brings
    // the count to 51.
    EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 52");
}

TEST_F(GameWindowTest, StartShowsAnEmptyBoardThatTapsLeaveAlone) {
    // Each density gets a window of its own, run to its end inside the loop body, so the pictures
    // that the queued checks hold by reference are still alive when those checks run.
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        Handheld& h = Open(dpi);
        const Picture emptyPile = Picture::FromLibrary(CardLibrary(dpi), 80);
        const Picture back = Picture::FromLibrary(CardLibrary(dpi), 79);
        h.backend.Call([&] {
            RECT rc{0, 0, 0, 0};
            GetWindowRect(Handheld::Dialog(), &rc);
            EXPECT_EQ(Edges(rc), Edges(h.plat.device.WorkArea())) << "the window covers it";
            ExpectEmptyBoard(h, emptyPile, back);
        });
        // No game has been started, so these taps must change nothing; the same full check is made
        // before and after them.
        for (int k = 0; k < 5; ++k)
            h.TapPile(k);
        h.backend.Call([&] { ExpectEmptyBoard(h, emptyPile, back); });
        h.backend.Close();
        h.Run();
        EXPECT_TRUE(h.alerts.empty());
    }
}

// The cards are dealt in the order 10, 4, 9, 7, 2. Pile 2 takes 10 and 4 for 14, pile 0 takes the
// 9, then the 7 brings pile 2 to 21 and clears it, leaving the 2 in hand.
TEST_F(GameWindowTest, TapPlacesTheCardInHandOnThePileItChooses) {
    Handheld& h = Open(192);
    const int ten = Clubs(10), four = Diamonds(4), nine = Hearts(9), seven = Spades(7),
              two = Clubs(2);
    std::map<int, Picture> cards;
    // The expected pictures are loaded from the library directly, so the window's drawing is
    // compared with the source and not with itself.
    for (int code : {ten, four, nine, seven, two})
        cards[code] = Picture::FromLibrary(L"pegcards.192.dll", code);
    const Picture emptyPile = Picture::FromLibrary(L"pegcards.192.dll", 80);
    for (int code : {ten, four, nine, seven, two})
        deals.Card(code);

    h.NewGame();
    h.backend.Call([&] {
        EXPECT_TRUE(h.Shows(cards[ten], HandCardRect())) << "New Game deals";
        EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 51");
    });
    h.TapPile(2);
    h.backend.Call([&] {
        EXPECT_TRUE(h.Shows(cards[ten], CardSlotRect(2, 0))) << "the card is on pile 3";
        EXPECT_TRUE(h.Shows(cards[four], HandCardRect())) << "the next card is in hand";
        EXPECT_TRUE(h.Shows(emptyPile, CardSlotRect(1, 0))) << "the pile beside it";
        EXPECT_EQ(Handheld::Total(2), L"10");
        EXPECT_EQ(Handheld::Total(1), L"0");
        EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"");
        EXPECT_EQ(Handheld::Pane(0), L"Score: 0");
        EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 50");
    });
    h.TapPile(2);
    h.backend.Call([&] {
        // Slot 1 lies over part of slot 0, so the 10 beneath can no longer be matched as a whole
        // picture; the 4 on top can.
        EXPECT_TRUE(h.Shows(cards[four], CardSlotRect(2, 1))) << "the second card overlaps";
        EXPECT_EQ(Handheld::Total(2), L"14");
    });
    // The 9 goes to pile 0 before the 21 is made, so the board is not empty when pile 2 clears.
    // That is why the score is a plain 21 and the message stays blank.
    h.TapPile(0);
    h.TapPile(2);
    h.backend.Call([&] {
        EXPECT_TRUE(h.Shows(emptyPile, CardSlotRect(2, 0))) << "21 clears the pile";
        EXPECT_TRUE(h.Shows(cards[nine], CardSlotRect(0, 0)));
        EXPECT_TRUE(h.Shows(cards[two], HandCardRect()));
        EXPECT_EQ(Handheld::Total(2), L"0");
        EXPECT_EQ(Handheld::Total(0), L"9");
        EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"");
        EXPECT_EQ(Handheld::Pane(0), L"Score: 21");
        // Five cards have left the deck by now, four placed and one in hand: 52 - 5 = 47.
        EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 47");
    });
    h.backend.Close();
    h.Run();
    EXPECT_TRUE(h.alerts.empty());
    // Every scripted card was dealt; a tap that dealt nothing would leave one over.
    EXPECT_TRUE(deals.Exhausted());
}

TEST_F(GameWindowTest, WholeGameEndsWithItsAlertsAndKeepsTheHighScore) {
    Handheld& h = Open(192);
    const Picture two = Picture::FromLibrary(L"pegcards.192.dll", Clubs(2));
    const Picture back = Picture::FromLibrary(L"pegcards.192.dll", 79);
    DealGameScoring80(deals);
    PlayGameScoring80(h);
    // This check runs while "Game Over!" is still up, before the first answer, so it sees the
    // board as the last placement left it.
    h.backend.Call([&] {
        EXPECT_TRUE(h.Shows(two, HandCardRect())) << "the last card stays in hand meanwhile";
        EXPECT_EQ(Handheld::Pane(0), L"Score: 80");
    });
    // Two alerts follow each other here, and they are dismissed in two different ways: the first
    // by Answer, the second by a tap on its OK.
    h.Answer();
    h.TapAlertOk();
    h.backend.Call([&] {
        EXPECT_TRUE(h.Shows(back, HandCardRect())) << "no card in hand once the game is over";
        EXPECT_EQ(Handheld::Total(4), L"20") << "the labels show the last placement";
        EXPECT_EQ(ReadHighScore(), 80);
    });
    // A tap after the end must do nothing; if it raised an alert, the list of exactly three below
    // would not match.
    h.TapPile(3);
    h.ShowHighScore();
    h.Answer();
    h.backend.Close();
    h.Run();
    EXPECT_EQ(Texts(h.alerts),
              (std::vector<std::wstring>{L"Game Over!", L"New High Score!", L"High Score: 80"}));
    // The stored form is the decimal number and a newline, nothing more.
    EXPECT_EQ(FileText(HighScoreFile()), "80\n");
    EXPECT_TRUE(deals.Exhausted());

    // No game is played in this second window, and the score it shows must be the one the first
    // window stored.
    Handheld& again = Open(96);
    again.ShowHighScore();
    again.Answer();
    again.backend.Close();
    again.Run();
    EXPECT_EQ(Texts(again.alerts), std::vector<std::wstring>{L"High Score: 80"})
        << "a new run of the window reads the stored score";
}

// With the high score's folder blocked by a file, the score "New High
// Score!" announced is the one Show High Score shows and the next game must
// beat, for the rest of the run; the failed save says so once.
TEST_F(GameWindowTest, AHighScoreThatCouldNotBeSavedStaysForTheRun) {
    const std::string folder = home.Path() + "/zelvane21";
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the window opens. A regular file at this path means nothing can be stored beneath it.
    std::ofstream(folder) << "not a folder";
    Handheld& h = Open(96);
    for (int game = 0; game < 2; ++game) {
        DealGameScoring80(deals);
        PlayGameScoring80(h);
        h.Answer();
        // The second game also scores 80, which equals the score kept for the run and does not
        // beat it, so just the first game has a second alert to answer.
        if (game == 0)
            h.Answer();
        h.ShowHighScore();
        h.Answer();
    }
    h.backend.Close();
    // Capturing starts right before Run because the queued games, and with them the failed save,
    // happen there. Reading the captured text ends the capture, so it comes before the
    // expectations.
    testing::internal::CaptureStderr();
    h.Run();
    std::stringstream said(testing::internal::GetCapturedStderr());
    EXPECT_EQ(Texts(h.alerts),
              (std::vector<std::wstring>{L"Game Over!", L"New High Score!", L"High Score: 80",
                                         L"Game Over!", L"High Score: 80"}));
    int lines = 0;
    // Each matching line adds 1. Other output on the error stream is allowed, but two failed saves
    // reported for two games would give 2.
    for (std::string line; std::getline(said, line);)
        lines += line.starts_with("zelvane21: cannot save the high score");
    EXPECT_EQ(lines, 1);
    // The blocking file has to survive untouched, neither replaced by a folder nor overwritten
    // with a score.
    EXPECT_EQ(FileText(folder), "not a folder");
}

TEST_F(GameWindowTest, NewHighScoreOnlyWhenTheStoredOneIsBeaten) {
    struct Case {
        int stored;
        // The game scores 80, so 79 is the highest stored score it beats, 80 shows that a tie is
        // not a new record, and 500 is far out of reach.
        bool beaten;
    } cases[] = {{79, true}, {80, false}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        // Stored before the window opens, so it is in place whenever the window first reads it.
        // Each round overwrites what the last one left.
        WriteHighScore(c.stored);
        Handheld& h = Open(96);
        DealGameScoring80(deals);
        PlayGameScoring80(h);
        h.Answer();
        if (c.beaten)
            h.Answer();
        h.backend.Close();
        h.Run();
        std::vector<std::wstring> expected{L"Game Over!"};
        if (c.beaten)
            expected.push_back(L"New High Score!");
        EXPECT_EQ(Texts(h.alerts), expected);
        EXPECT_EQ(ReadHighScore(), c.beaten ? 80 : c.stored);
    }
}

// The stored 79 is beaten by 80, which raises the alert. While it is up another process stores
// 1042, and answering must not put 80 back over it.
TEST_F(GameWindowTest, ABetterScoreAnotherGameStoresWhileNewHighScoreIsUpStays) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    WriteHighScore(79);
    Handheld& h = Open(96);
    DealGameScoring80(deals);
    PlayGameScoring80(h);
    h.Answer();
    // Under "New High Score!", a second program finishes a better game.
    h.backend.Call([] {
        pid_t rival = fork();
        // The child leaves through _exit so that it does not return into the test, run exit
        // handlers or flush output buffers copied from the parent.
        if (rival == 0) {
            WriteHighScore(1042);
            _exit(0);
        }
        int status = 0;
        // Has to come before the wait: a failed fork returns -1, and waitpid(-1) would wait for
        // any child. The assertion leaves just this lambda, so the remaining steps still run.
        ASSERT_GT(rival, 0);
        // Waiting for the child makes sure its score is written before it is read here and before
        // the alert is answered.
        waitpid(rival, &status, 0);
        EXPECT_EQ(ReadHighScore(), 1042);
    });
    h.Answer();
    h.backend.Close();
    h.Run();
    EXPECT_EQ(Texts(h.alerts), (std::vector<std::wstring>{L"Game Over!", L"New High Score!"}));
    EXPECT_EQ(ReadHighScore(), 1042) << "answering the alert kept the better score";
}

// At 96 DPI a band ends at 52 + 45k, so the borders are 52, 97, 142, 187 and 232: x = 51 is pile 0
// and x = 52 is pile 1. The first band starts at the window's edge, left of the outline at 7. The
// row covers y from 0 to 119, ending above the outline's bottom at 130. At 192 DPI these numbers
// double, giving 104, 464 and 240.
TEST_F(GameWindowTest, TapChoosesThePileOfItsBandInTheTapRow) {
    struct Case {
        int x;
        int y;
        int pile; // -1: none
    };
    struct Density {
        int dpi;
        std::vector<Case> cases;
    } densities[] = {
        {96,
         {{0, 60, 0},
          {51, 60, 0},
          {52, 60, 1},
          {96, 60, 1},
          {97, 60, 2},
          {186, 60, 3},
          {187, 60, 4},
          {231, 60, 4},
          {232, 60, -1},
          {239, 60, -1},
          {30, 0, 0},
          {30, 119, 0},
          {30, 120, -1},
          {30, 200, -1}}},
        {192,
         {{103, 120, 0},
          {104, 120, 1},
          {463, 120, 4},
          {464, 120, -1},
          {60, 0, 0},
          {60, 239, 0},
          {60, 240, -1}}},
    };
    const int five = Clubs(5), six = Clubs(6);
    for (const Density& d : densities) {
        Handheld& h = Open(d.dpi);
        for (const Case& c : d.cases) {
            deals.Card(five);
            // A tap that hits a pile places the five and deals the six into hand; a miss deals
            // nothing. Scripting a six for a miss would put it in front of the next game's five.
            if (c.pile >= 0)
                deals.Card(six);
            // Starts a fresh game for each case, so the totals are back at 0 and a five from an
            // earlier tap cannot be mistaken for this one.
            h.NewGame();
            h.TapClient(c.x, c.y);
            // The check runs in Run, after the inner loop has ended, so the case is copied into
            // it; the density is still in scope then and can be held by reference.
            h.backend.Call([c, &d] {
                for (int k = 0; k < 5; ++k)
                    EXPECT_EQ(Handheld::Total(k), k == c.pile ? L"5" : L"0")
                        << "pile " << k << " after a tap at (" << c.x << ", " << c.y << ") at "
                        << d.dpi << " DPI";
            });
        }
        h.backend.Close();
        h.Run();
        EXPECT_TRUE(h.alerts.empty());
        EXPECT_TRUE(deals.Exhausted());
    }
}

// Ace and king make 21 on an otherwise empty board, so the board is cleared; the message names 45
// of the 80 points. The five is then in hand for the two taps that follow.
TEST_F(GameWindowTest, TapBesideThePilesEmptiesTheMessageWithoutShowingIt) {
    Handheld& h = Open(192);
    for (int code : {Clubs(1), Clubs(13), Clubs(5), Clubs(6)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
    h.backend.Call([] {
        EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"Board Cleared! +45");
        EXPECT_EQ(Handheld::Pane(0), L"Score: 80");
    });
    // The last band ends at 232 in 96 DPI numbers, so 235 lies beside the piles although it is at
    // the height of the tap row.
    h.TapClient(h.Px(235), h.Px(60));
    h.backend.Call([] {
        EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"Board Cleared! +45")
            << "nothing placed, nothing refreshed";
    });
    // A real placement refreshes the labels, and the old message goes with it. The six is scripted
    // because this placement deals one more card.
    h.TapPile(1);
    h.backend.Call([] {
        EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"");
        EXPECT_EQ(Handheld::Total(1), L"5");
    });
    h.backend.Close();
    h.Run();
    EXPECT_TRUE(h.alerts.empty());
}

// Two tens make 20, and the five would make 25. The third tap therefore raises the alert in place
// of a placement, and the answer belongs to it.
TEST_F(GameWindowTest, CardThatWouldBustThePileIsRefused) {
    Handheld& h = Open(96);
    const Picture five = Picture::FromLibrary(L"pegcards.96.dll", Clubs(5));
    for (int code : {Clubs(10), Diamonds(10), Clubs(5), Clubs(6)})
        deals.Card(code);
    h.FileNew();
    h.TapPile(0);
    h.TapPile(0);
    h.TapPile(0);
    h.Answer();
    h.backend.Call([&] {
        EXPECT_EQ(Handheld::Total(0), L"20");
        EXPECT_TRUE(h.Shows(five, HandCardRect())) << "the refused card stays in hand";
        // Three cards have been dealt, two placed and one in hand: 52 - 3 = 49. A refused tap must
        // not use up a card.
        EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 49");
    });
    // The refused five is still playable, and pile 1, being empty, takes it without another alert.
    h.TapPile(1);
    h.backend.Call([] { EXPECT_EQ(Handheld::Total(1), L"5"); });
    h.backend.Close();
    h.Run();
    EXPECT_EQ(Texts(h.alerts), std::vector<std::wstring>{L"Cannot place card here!"});
}

// The desktop names the program as its window does, whatever alert or
// dialog of its own is up; the navigation bar shows the active one's
// caption: an alert's is the application's name.
TEST_F(GameWindowTest, TheProgramsNameStaysTheTitleAcrossAlertsAndDialogs) {
    Handheld& h = Open(96);
    std::vector<std::string> titles;
    // Queues one check. The argument is the caption expected of the active window, or null when an
    // alert is up and the application's name is expected. It is copied into the step, since the
    // step runs long after this call has returned.
    auto note = [&h, &titles](const wchar_t* active) {
        h.backend.Call([&h, &titles, active] {
            titles.push_back(h.backend.Title());
            wchar_t caption[64] = {};
            GetWindowTextW(GetActiveWindow(), caption, 64);
            EXPECT_EQ(std::wstring(caption), active ? active : AfxGetAppName())
                << "the navigation bar's caption";
        });
    };
    note(L"Zelvane 21");
    DealGameScoring80(deals);
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
    // Pile 1 holds 20 after two ten-cards: the third is refused.
    h.TapPile(1);
    h.TapPile(1);
    h.TapPile(1);
    note(nullptr);
    h.Answer();
    // Two cards on each of these piles end the game, with pile 0 coming last, so the next note
    // finds "Game Over!" on screen.
    for (int k : {2, 3, 4, 0}) {
        h.TapPile(k);
        h.TapPile(k);
    }
    note(nullptr); // Game Over!
    h.Answer();
    note(nullptr); // New High Score!
    h.Answer();
    h.About();
    note(nullptr);
    h.Answer();
    h.Statistics();
    note(L"Statistics");
    // Reset's question over the dialog, answered No.
    h.backend.Key(VK_TAB);
    // Tab has moved the focus to Reset, and Return presses it. The Return after the next note goes
    // to the question, not to the dialog.
    h.backend.Key(VK_RETURN);
    note(nullptr);
    h.backend.Key(VK_RETURN);
    note(L"Statistics");
    h.backend.Key(VK_ESCAPE);
    note(L"Zelvane 21");
    h.backend.Close();
    h.Run();
    // One title for each of the nine notes. The count matters as much as the text: a step that did
    // not run would leave the list short.
    EXPECT_EQ(titles, std::vector<std::string>(9, "Zelvane 21"));
    std::vector<std::wstring> texts = Texts(h.alerts);
    // The size is asserted before resize, which would otherwise fill a short list with empty
    // strings or silently drop an unexpected alert.
    ASSERT_EQ(texts.size(), 5u);
    texts.resize(3); // About's and Reset's follow
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Cannot place card here!", L"Game Over!",
                                                L"New High Score!"}));
}

// The hand's place is (105, 200) in portrait and (265, 40) in landscape at 96 DPI, scaled and
// rounded to nearest: at 131 DPI, 200 * 131 / 96 = 272.9 gives 273 and 40 * 131 / 96 = 54.6 gives
// 55. The larger picture is expected at 192; 131 uses the small one. For a turned case the place
// is that of the shape after turning.
TEST_F(GameWindowTest, BombCardInHandShowsTheProgramsOwnPicture) {
    struct Case {
        int dpi;
        bool landscape;
        bool rotate; // turned after the deal
        int x, y;    // the hand's place
        int picture;
    } cases[] = {
        {96, false, false, 105, 200, IDB_BOMB},      {96, true, false, 265, 40, IDB_BOMB},
        {96, false, true, 265, 40, IDB_BOMB},        {192, false, false, 210, 400, IDB_BOMB_HIRES},
        {192, true, false, 530, 80, IDB_BOMB_HIRES}, {192, true, true, 210, 400, IDB_BOMB_HIRES},
        {131, false, false, 143, 273, IDB_BOMB},     {131, true, false, 362, 55, IDB_BOMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dpi << " DPI, " << (c.landscape ? "landscape" : "portrait")
                     << (c.rotate ? ", turned" : ""));
        Handheld& h = Open(c.dpi, c.landscape);
        const Picture bomb = Picture::Load(AfxGetInstanceHandle(), c.picture);
        deals.Bomb();
        h.NewGame();
        if (c.rotate)
            h.backend.Rotate();
        h.backend.Call([&] {
            EXPECT_TRUE(h.Shows(bomb, c.x, c.y));
            // The place is asked for inside the step, after any turn, so it follows the shape the
            // window has by then.
            const Place hand = HandCardRect();
            EXPECT_EQ(hand.x, c.x);
            EXPECT_EQ(hand.y, c.y);
            // A place wider than the picture keeps the board beside it.
            if (hand.cx > bomb.width) {
                EXPECT_TRUE(
                    h.AllOf(BOARD_GREEN, c.x + bomb.width, c.y, hand.cx - bomb.width, hand.cy));
            }
        });
        h.backend.Close();
        h.Run();
    }
}

TEST_F(GameWindowTest, NextCardLabelFollowsTheShapeOfTheClientArea) {
    // Left, top, right and bottom at 192 DPI. Halved, the landscape place is 250, 20, 310, 40,
    // which is what the square screen at 96 DPI is expected to show further down.
    const std::vector<int> portrait{184, 360, 304, 400}, landscape{500, 40, 620, 80};
    Handheld& h = Open(192);
    h.backend.Call([&] { EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)), portrait); });
    h.backend.Rotate();
    h.backend.Call([&] {
        EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)), landscape) << "turned";
    });
    h.backend.Rotate();
    h.backend.Call([&] {
        EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)), portrait) << "turned back";
        HWND dialog = Handheld::Dialog();
        // Sends the message without resizing the window, so the label must go by the size the
        // message carries: width in the low word, height in the high word. Equal sides pick the
        // landscape place.
        SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 400));
        EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)), landscape)
            << "a square client area counts as wide";
        RECT client{0, 0, 0, 0};
        GetClientRect(dialog, &client);
        // Sends the real client size again, which has to bring the label back to its portrait
        // place.
        SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)), portrait);
    });
    h.backend.Close();
    h.Run();

    // The square screen's client area is wider than high, between the bars.
    Handheld& square = Open(96, false, ZELVANE_TEST_DATA, true);
    square.backend.Call([] {
        RECT client{0, 0, 0, 0};
        GetClientRect(Handheld::Dialog(), &client);
        // Confirms the premise first: if the client area were not wider than high, the landscape
        // place below would prove nothing.
        EXPECT_GT(client.right, client.bottom);
        EXPECT_EQ(Edges(Handheld::ClientRectOf(IDC_NEXTCARD_LABEL)),
                  (std::vector<int>{250, 20, 310, 40}));
    });
    square.backend.Close();
    square.Run();
}

TEST_F(GameWindowTest, LabelsShowYellowAndWhiteTextOnTheBoard) {
    Handheld& h = Open(192);
    // Ace and king clear the board, which fills the message label; otherwise it would be blank and
    // have no yellow pixel to count.
    for (int code : {Clubs(1), Clubs(13), Clubs(5)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
    h.backend.Call([&] {
        ASSERT_EQ(Handheld::Text(IDC_MESSAGE), L"Board Cleared! +45");
        auto board = [](COLORREF c) { return c == BOARD_GREEN; };
        struct Label {
            int id;
            bool yellow;
        } labels[] = {{IDC_MESSAGE, true},
                      {IDC_PILE1_TOTAL, false},
                      {IDC_PILE5_TOTAL, false},
                      {IDC_NEXTCARD_LABEL, false}};
        for (const Label& label : labels) {
            SCOPED_TRACE(testing::Message() << "label " << label.id);
            const RECT rc = Handheld::ClientRectOf(label.id);
            EXPECT_GT(CountIn(h, rc, board), 0) << "on the board's green";
            // Some pixels of the right colour are enough, since their number depends on the font
            // and its smoothing. The other colour has to be absent altogether, so a label drawn in
            // the wrong one fails twice.
            EXPECT_GT(CountIn(h, rc, label.yellow ? YellowDominant : WhiteDominant), 0);
            EXPECT_EQ(CountIn(h, rc, label.yellow ? WhiteDominant : YellowDominant), 0);
        }
    });
    h.backend.Close();
    h.Run();
}

TEST_F(GameWindowTest, OneBrushServesTheBoardAndEveryLabel) {
    Handheld& h = Open(96);
    h.backend.Call([] {
        HWND dialog = Handheld::Dialog();
        HDC dc = GetDC(dialog);
        ASSERT_NE(dc, nullptr);
        // Counted before the first request, so a brush created in answer to any of the requests,
        // the first included, would show in the count at the end.
        const GdiCounts before = PlatGdiCounts();
        // Asks as the system does before painting: the device context in wParam and the window to
        // be coloured in lParam, with the brush as the result.
        auto ask = [dc, dialog](UINT message, HWND wnd) {
            return reinterpret_cast<HBRUSH>(SendMessageW(
                dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(wnd)));
        };
        const HBRUSH first = ask(WM_CTLCOLORDLG, dialog);
        EXPECT_NE(first, nullptr);
        // One request up front and three rounds of five make 16; a handler that created a brush
        // each time would be off by as many.
        for (int round = 0; round < 3; ++round) {
            for (int id : {IDC_MESSAGE, IDC_PILE1_TOTAL, IDC_PILE3_TOTAL, IDC_NEXTCARD_LABEL}) {
                EXPECT_EQ(ask(WM_CTLCOLORSTATIC, GetDlgItem(dialog, id)), first);
                // The handler sets the text and background colours in the context passed to it, so
                // they can be read back there right after the request.
                EXPECT_EQ(GetTextColor(dc),
                          id == IDC_MESSAGE ? RGB(255, 255, 0) : RGB(255, 255, 255))
                    << "label " << id;
                EXPECT_EQ(GetBkColor(dc), BOARD_GREEN);
            }
            EXPECT_EQ(ask(WM_CTLCOLORDLG, dialog), first);
        }
        EXPECT_EQ(PlatGdiCounts().brushes, before.brushes);
        ReleaseDC(dialog, dc);
    });
    h.backend.Close();
    h.Run();
}

TEST_F(GameWindowTest, GenericCardLibraryServesEitherDensity) {
    // Declared outside the loop so that the folder outlasts both windows that draw from it.
    TempFolder data;
    std::filesystem::copy_file(std::string(ZELVANE_TEST_DATA) + "/pegcards.dll",
                               data.Path() + "/pegcards.dll");
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        Handheld& h = Open(dpi, false, data.Path());
        // Makes sure the fallback is really what is tested: if the library for this density could
        // be loaded, the window would have no need of the generic one.
        ASSERT_EQ(LoadLibraryW(CardLibrary(dpi)), nullptr) << "only the generic library is there";
        const Picture back = Picture::FromLibrary(L"pegcards.dll", 79);
        const Picture emptyPile = Picture::FromLibrary(L"pegcards.dll", 80);
        const Picture ace = Picture::FromLibrary(L"pegcards.dll", Hearts(1));
        // The bomb is in hand first, and the tap on pile 0 places it and brings the ace, so the
        // ace is drawn where the bomb picture was.
        deals.Bomb();
        deals.Card(Hearts(1));
        h.backend.Call([&] {
            EXPECT_TRUE(h.Shows(back, HandCardRect()));
            for (int k = 0; k < 5; ++k)
                EXPECT_TRUE(h.Shows(emptyPile, CardSlotRect(k, 0))) << "pile " << k;
        });
        h.NewGame();
        h.TapPile(0);
        h.backend.Call([&] {
            // The card follows the program's own bomb card, which is larger at 192 DPI.
            const Place hand = HandCardRect();
            EXPECT_TRUE(h.Shows(ace, hand));
            // This strip runs the full height of the place, and the next one lies under the card
            // alone. Together with the card they cover the whole place, so any remnant of the bomb
            // picture is found.
            EXPECT_TRUE(
                h.AllOf(BOARD_GREEN, hand.x + ace.width, hand.y, hand.cx - ace.width, hand.cy))
                << "right of the card";
            EXPECT_TRUE(
                h.AllOf(BOARD_GREEN, hand.x, hand.y + ace.height, ace.width, hand.cy - ace.height))
                << "below the card";
        });
        h.backend.Close();
        h.Run();
    }
}

TEST_F(GameWindowTest, WithoutCardLibrariesTheWindowDrawsOnlyOutlines) {
    TempFolder nothing;
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        Handheld& h = Open(dpi, false, nothing.Path());
        // The seven goes to pile 0 and the eight follows into hand, so two cards are out and 50
        // are left, though neither can be drawn.
        deals.Card(Clubs(7));
        deals.Card(Clubs(8));
        auto onlyOutlines = [&h] {
            for (int k = 0; k < 5; ++k) {
                ExpectOutline(h, k);
                EXPECT_TRUE(h.AllOf(BOARD_GREEN, CardSlotRect(k, 0))) << "pile " << k;
            }
            EXPECT_TRUE(h.AllOf(BOARD_GREEN, HandCardRect())) << "the hand";
        };
        h.backend.Call([&] {
            EXPECT_EQ(Handheld::Pane(0), L"Score: 0");
            EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 52");
            // The command bar does not depend on the card libraries and keeps its four buttons.
            EXPECT_EQ(SendMessageW(Handheld::CommandBar(), TB_BUTTONCOUNT, 0, 0), 4);
            onlyOutlines();
        });
        h.NewGame();
        h.TapPile(0);
        h.backend.Call([&] {
            EXPECT_EQ(Handheld::Total(0), L"7") << "the game goes on without pictures";
            EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 50");
            onlyOutlines();
        });
        h.backend.Close();
        h.Run();
    }
}

// Each route opens a fresh window, asks for help once and compares the complete list of launched
// commands, so a second launch fails as well. With the languages de_AT and de, and a folder for de
// alone, the page in de is expected; for xx, which has no folder, it is the page at the top.
TEST_F(GameWindowTest, HelpOpensTheHelpPageAtItsContents) {
    TempFolder nothing;
    TempFolder translated;
    translated.Touch("zelvane.htm");
    translated.Touch("de/zelvane.htm");
    const std::string built = std::string(ZELVANE_TEST_DATA) + "/zelvane.htm";
    using Ask = std::function<void(Handheld&)>;
    const Ask f1 = [](Handheld& h) { h.backend.Key(VK_F1); };
    const Ask toolbar = [](Handheld& h) { h.TapBarButton(3); };
    const Ask menu = [](Handheld& h) { h.OptionsHelp(); };
    struct Route {
        const char* name;
        Ask ask;
        std::string dataFolder;
        std::vector<std::string> languages;
        std::string page; // "" for none opened
    } routes[] = {
        {"F1", f1, ZELVANE_TEST_DATA, {}, built},
        {"the toolbar's Help", toolbar, ZELVANE_TEST_DATA, {}, built},
        {"Options > Help", menu, ZELVANE_TEST_DATA, {}, built},
        {"F1 in German", f1, translated.Path(), {"de_AT", "de"}, translated.Path("de/zelvane.htm")},
        {"F1 untranslated", f1, translated.Path(), {"xx"}, translated.Path("zelvane.htm")},
        {"F1 without the help page", f1, nothing.Path(), {}, ""},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        Handheld& h = Open(96, false, route.dataFolder, false, route.languages);
        route.ask(h);
        h.backend.Close();
        h.Run();
        std::vector<std::vector<std::string>> opened;
        // With no page expected the list stays empty, which then demands that nothing was
        // launched. A missing page must not raise an alert either.
        if (!route.page.empty())
            opened.push_back({"xdg-open", "file://" + route.page + "#Main_Contents"});
        EXPECT_EQ(h.launches, opened);
        EXPECT_TRUE(h.alerts.empty());
    }
}

TEST_F(GameWindowTest, EachWayOutEndsTheProgram) {
    struct Way {
        const char* name;
        std::function<void(Handheld&)> leave;
    } ways[] = {
        {"the desktop's close button", [](Handheld& h) { h.backend.Close(); }},
        {"the navigation bar's ok", [](Handheld& h) { h.TapShellOk(); }},
        {"File > Exit", [](Handheld& h) { h.FileExit(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Handheld& h = Open(96);
        way.leave(h);
        h.Run();
        // Zero means that the window did not have to be closed for the script once its steps had
        // run out. Without this check, a way out that did nothing could pass unnoticed.
        EXPECT_EQ(h.backend.ClosesAfterScript(), 0) << "the step itself ended the window";
    }
}

TEST_F(GameWindowTest, AboutShowsNameVersionAndNotice) {
    Handheld& h = Open(192);
    h.About();
    h.Answer();
    h.backend.Close();
    h.Run();
    // Asserted, not just expected, because the first alert is read below.
    ASSERT_EQ(h.alerts.size(), 1u);
    std::vector<std::wstring> lines;
    std::wstringstream text(h.alerts[0].text);
    for (std::wstring line; std::getline(text, line, L'\n');)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"Zelvane 21");
    const std::string version = ZELVANE_VERSION;
    // The version is widened character by character, which holds as long as it is plain ASCII.
    EXPECT_EQ(lines[1], L"Version " + std::wstring(version.begin(), version.end()) + L" WM2003");
    EXPECT_FALSE(lines[2].empty()) << "the notice";
}

TEST_F(GameWindowTest, RepaintingLeavesNoGdiObjectBehind) {
    TempFolder nothing;
    struct Case {
        int dpi;
        bool landscape;
        std::string dataFolder;
    } cases[] = {{192, false, ZELVANE_TEST_DATA},
                 {96, true, ZELVANE_TEST_DATA},
                 {192, false, nothing.Path()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, " << c.dataFolder);
        Handheld& h = Open(c.dpi, c.landscape, c.dataFolder);
        // After the four taps pile 0 holds two overlapping cards, piles 1 and 4 one each, piles 2
        // and 3 are empty and the bomb is in hand, so one repaint goes through each kind of
        // picture.
        for (int code : {Clubs(2), Clubs(3), Hearts(9), Spades(4)})
            deals.Card(code);
        deals.Bomb();
        h.NewGame();
        for (int k : {0, 0, 1, 4})
            h.TapPile(k);
        h.backend.Call([] {
            HWND dialog = Handheld::Dialog();
            const GdiCounts before = PlatGdiCounts();
            for (int i = 0; i < 100; ++i) {
                InvalidateRect(dialog, nullptr, TRUE);
                // Paints at once. Without it the hundred invalidations would merge into a single
                // paint, and a small leak would be harder to tell.
                UpdateWindow(dialog);
            }
            const GdiCounts after = PlatGdiCounts();
            EXPECT_EQ(after.Total(), before.Total());
            // The kinds are compared one by one besides the total, so that one kind growing while
            // another shrinks does not go unseen.
            EXPECT_EQ(after.dcs, before.dcs);
            EXPECT_EQ(after.brushes, before.brushes);
            EXPECT_EQ(after.pens, before.pens);
            EXPECT_EQ(after.bitmaps, before.bitmaps);
        });
        h.backend.Close();
        // Taken when the steps are queued but not yet run. Comparing it with the count after Run
        // covers what the window creates and releases up to its closing, not just its painting.
        const GdiCounts beforeRun = PlatGdiCounts();
        h.Run();
        EXPECT_EQ(PlatGdiCounts().Total(), beforeRun.Total()) << "the window's life as a whole";
        EXPECT_TRUE(deals.Exhausted());
    }
}

} // namespace
} // namespace game_test
