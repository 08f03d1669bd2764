// The board's sentences for a screen reader. A pile is told of when the
// engine repainted it (a card added to a soft total may leave the total as it
// was), the hand whenever a card was dealt, and the status panes and the
// whole board only where their text or totals differ from what was told.
// The message line is told once, when the engine sets one.
#include "window/Narration.h"

#include "engine/GameText.h"
#include "platform/Win32.h"

#include <cwchar>

namespace {

const int PILES = 5;
const int PANES = 2;

// A sentence's part from one of the game's formats and its numbers or names.
template <typename... Args> std::wstring Formatted(const wchar_t* format, Args... args) {
    wchar_t text[128];
    if (std::swprintf(text, sizeof text / sizeof text[0], GameText(format), args...) < 0)
        return L"";
    return text;
}

// Each card by name, ace first within a suit, the suits in the card
// libraries' order (cards/CMakeLists.txt): a language may need a word's form
// that depends on both the rank and the suit.
std::wstring CardName(int nCard) {
    if (nCard == CARD_BOMB)
        return GameText(L"Bomb card");
    if (nCard < 1 || nCard > 52)
        return GameText(L"No card");
    const wchar_t* const RANKS[13] = {GameText(L"Ace"),   GameText(L"Two"),   GameText(L"Three"),
                                      GameText(L"Four"),  GameText(L"Five"),  GameText(L"Six"),
                                      GameText(L"Seven"), GameText(L"Eight"), GameText(L"Nine"),
                                      GameText(L"Ten"),   GameText(L"Jack"),  GameText(L"Queen"),
                                      GameText(L"King")};
    const wchar_t* const SUITS[4] = {GameText(L"clubs"), GameText(L"diamonds"), GameText(L"hearts"),
                                     GameText(L"spades")};
    // TRANSLATORS: a card's name, its rank and then its suit ("Ace of spades").
    return Formatted(L"%ls of %ls", RANKS[(nCard - 1) % 13], SUITS[(nCard - 1) / 13]);
}

// Adds a part to the sentence, ended with a full stop unless it has its own.
void Add(std::wstring& strSentence, const std::wstring& strPart) {
    if (strPart.empty())
        return;
    if (!strSentence.empty())
        strSentence += L' ';
    strSentence += strPart;
    const wchar_t last = strPart[strPart.size() - 1];
    if (last != L'.' && last != L'!' && last != L'?')
        strSentence += L'.';
}

} // namespace

CNarration::CNarration() {
    for (int k = 0; k < PILES; k++) {
        m_nToldTotal[k] = 0;
        m_bPileChanged[k] = false;
    }
    m_bBoardChanged = false;
    m_bHandChanged = false;
}

void CNarration::NoteMessage(const wchar_t* text) {
    m_strMessage = text ? text : L"";
}

void CNarration::NoteStatusText(int pane, const wchar_t* text) {
    if (pane >= 0 && pane < PANES)
        m_strStatus[pane] = text ? text : L"";
}

void CNarration::NotePile(int k) {
    if (k >= 0 && k < PILES)
        m_bPileChanged[k] = true;
}

void CNarration::NoteHand() {
    m_bHandChanged = true;
}

void CNarration::NoteBoard() {
    m_bBoardChanged = true;
}

void CNarration::Say(const CGame& game) {
    const std::wstring strSentence = Compose(game);
    if (!strSentence.empty())
        ::PlatAnnounce(strSentence.c_str());
}

void CNarration::SaySelected(const CGame& game, int k) {
    const std::wstring strSentence =
        Formatted(L"Pile %d selected: %d.", k + 1, game.GetPileTotal(k));
    ::PlatAnnounce(strSentence.c_str());
}

std::wstring CNarration::Compose(const CGame& game) {
    std::wstring strSentence;
    Add(strSentence, m_strMessage);

    // A new board whose piles are all empty is told in one part.
    bool bAllEmpty = true, bAnyTotalChanged = false;
    for (int k = 0; k < PILES; k++) {
        bAllEmpty = bAllEmpty && game.GetPileTotal(k) == 0;
        bAnyTotalChanged = bAnyTotalChanged || game.GetPileTotal(k) != m_nToldTotal[k];
    }
    if (m_bBoardChanged && bAllEmpty && bAnyTotalChanged) {
        Add(strSentence, GameText(L"All piles: 0"));
    } else {
        for (int k = 0; k < PILES; k++) {
            const int nTotal = game.GetPileTotal(k);
            if (m_bPileChanged[k] || (m_bBoardChanged && nTotal != m_nToldTotal[k]))
                Add(strSentence, Formatted(L"Pile %d: %d", k + 1, nTotal));
        }
    }

    if (m_bHandChanged)
        // TRANSLATORS: the card the player is to place next, by its name.
        Add(strSentence, Formatted(L"%ls in hand", CardName(game.GetCurrentCard()).c_str()));
    for (int i = 0; i < PANES; i++)
        if (m_strStatus[i] != m_strToldStatus[i])
            Add(strSentence, m_strStatus[i]);

    // What has been told is what the player now knows.
    m_strMessage.clear();
    for (int k = 0; k < PILES; k++) {
        m_nToldTotal[k] = game.GetPileTotal(k);
        m_bPileChanged[k] = false;
    }
    for (int i = 0; i < PANES; i++)
        m_strToldStatus[i] = m_strStatus[i];
    m_bBoardChanged = false;
    m_bHandChanged = false;
    return strSentence;
}
