// The rules, each returning the broken one in words with what was seen.
#include "tests/stress/Invariants.h"

#include "engine/HighScore.h"

#include <algorithm>
#include <optional>

namespace {

const long long MAX_TOTAL = 21;
const long long DECK = 52;

// Characters outside printable ASCII become '?', line breaks too, so a quoted label cannot split
// the report's line.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return out;
}

std::string Quoted(const std::wstring& text) {
    return "\"" + Narrow(text) + "\"";
}

} // namespace

// Only what belongs to one window is reset; the best scores last for the whole run. The last alert
// is forgotten so that a box of the new window is not taken for one of the old.
void Invariants::WindowStarted() {
    m_score = 0;
    m_lastAlert = nullptr;
}

// Has no way to return a broken rule, so it keeps the words in m_alertBroken until AfterEvent or
// AfterWindow takes them.
void Invariants::AlertShown(const std::wstring& text, const UserView& view) {
    if (text == L"Game Over!") {
        ++m_gameOvers;
        // A pane without a readable score still counts as a game over but leaves the best
        // unchanged.
        if (std::optional<long long> score = NumberAfter(view.score, L"Score: "))
            m_bestGameOver = std::max(m_bestGameOver, *score);
        return;
    }
    std::optional<long long> shown = NumberAfter(text, L"High Score: ");
    // The first broken alert is kept when several come up before the next check. With a best game
    // over of 120, an alert showing 110 breaks the rule and one showing 120 does not.
    if (shown && *shown < m_bestGameOver && m_alertBroken.empty())
        m_alertBroken = "the alert " + Quoted(text) + " shows less than the best game over, " +
                        std::to_string(m_bestGameOver);
}

// The checks run in order and stop at the first broken rule, starting with one noted as an alert
// came up.
std::string Invariants::AfterEvent(const UserView& view, int newGames, HWND alert) {
    std::string broken;
    // The swap also empties m_alertBroken, so the same fault is not told twice.
    std::swap(broken, m_alertBroken);
    if (broken.empty())
        broken = CheckUnderAlert(view, newGames, alert);
    // Must come after CheckUnderAlert, which compares this view and alert with the previous ones.
    m_lastAlert = alert;
    m_lastView = view;
    if (broken.empty())
        broken = CheckTotals(view);
    if (broken.empty())
        broken = CheckScore(view, newGames);
    if (broken.empty())
        broken = CheckCards(view);
    // While the game over's alerts are up, its score is not yet stored.
    if (broken.empty())
        broken = CheckHighScoreOnDisk(!alert);
    return broken;
}

std::string Invariants::AfterWindow() {
    std::string broken;
    std::swap(broken, m_alertBroken);
    return broken.empty() ? CheckHighScoreOnDisk(true) : broken;
}

std::string Invariants::CheckUnderAlert(const UserView& view, int newGames, HWND alert) const {
    // The event that brings up an alert may also change the labels, so comparing starts at the
    // next event that finds the same box on top.
    if (!alert || alert != m_lastAlert)
        return "";
    if (newGames > 0)
        return "a New Game reached the game while an alert was up";
    for (size_t k = 0; k < view.totals.size(); ++k)
        if (view.totals[k] != m_lastView.totals[k])
            return "pile " + std::to_string(k + 1) + "'s total changed from " +
                   Quoted(m_lastView.totals[k]) + " to " + Quoted(view.totals[k]) +
                   " while an alert was up";
    // Pointers to members let one loop compare the three labels.
    const std::wstring UserView::*const texts[] = {&UserView::message, &UserView::score,
                                                   &UserView::cards};
    for (auto text : texts)
        if (view.*text != m_lastView.*text)
            return "a label changed from " + Quoted(m_lastView.*text) + " to " +
                   Quoted(view.*text) + " while an alert was up";
    return "";
}

std::string Invariants::CheckTotals(const UserView& view) const {
    for (size_t k = 0; k < view.totals.size(); ++k) {
        std::optional<long long> total = NumberAfter(view.totals[k], L"");
        if (!total || *total < 0 || *total > MAX_TOTAL)
            return "pile " + std::to_string(k + 1) + "'s total reads " + Quoted(view.totals[k]) +
                   ", not a number from 0 to 21";
    }
    return "";
}

std::string Invariants::CheckScore(const UserView& view, int newGames) {
    std::optional<long long> score = NumberAfter(view.score, L"Score: ");
    if (!score || *score < 0)
        return "the score pane reads " + Quoted(view.score) + ", not a score of 0 or more";
    // The old score is kept aside because m_score takes the new one before the comparison. With no
    // new game, 30 followed by 25 is a fall, while 30 followed by 30 passes; after a New Game only
    // 0 passes.
    const long long before = m_score;
    m_score = *score;
    if (newGames > 0 && *score != 0)
        return "a new game shows " + Quoted(view.score);
    if (newGames == 0 && *score < before)
        return "the score fell from " + std::to_string(before) + " to " + std::to_string(*score) +
               " without a new game";
    return "";
}

std::string Invariants::CheckCards(const UserView& view) const {
    std::optional<long long> cards = NumberAfter(view.cards, L"Cards Left: ");
    if (!cards || *cards < 0 || *cards > DECK)
        return "the cards pane reads " + Quoted(view.cards) + ", not a count from 0 to 52";
    return "";
}

// Taking the larger keeps the floor from dropping: with 120 known, a rival's 80 leaves it at 120.
void Invariants::RivalStored(int score) {
    m_bestStored = std::max<long long>(m_bestStored, score);
}

// Two floors are checked: the best score known to be stored, every time, and the best game over,
// only when the caller says that it should be on disk by now.
std::string Invariants::CheckHighScoreOnDisk(bool gameOverStored) {
    const int stored = ReadHighScore();
    if (stored < m_bestStored)
        return "the high score on disk fell to " + std::to_string(stored) + " from " +
               std::to_string(m_bestStored) + ", stored before";
    // Whatever was read becomes the new floor: after 50 and then 70, a later 60 is a broken rule.
    m_bestStored = stored;
    if (gameOverStored && stored < m_bestGameOver)
        return "the high score on disk is " + std::to_string(stored) +
               ", below the best game over, " + std::to_string(m_bestGameOver);
    return "";
}
