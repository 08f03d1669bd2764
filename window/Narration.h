// CNarration: what the board says to the player's screen reader. After each
// of the player's acts it says one short sentence of what changed on the
// board since its last one: the message line, a pile's total, the card in
// hand, the score and the cards left. It is put together from what the
// engine tells the window, noted as it is told, and from the engine's getters.
#pragma once

#include "engine/Game.h"

#include <string>

class CNarration {
public:
    CNarration();

    // What the engine tells the window as its IBoardView.
    void NoteMessage(const wchar_t* text);
    void NoteStatusText(int pane, const wchar_t* text);
    void NotePile(int k);
    void NoteHand();
    void NoteBoard();

    // Says what changed since the last sentence, as the game now stands;
    // nothing when nothing did.
    void Say(const CGame& game);
    // Says which pile the keyboard's frame now marks, and its total.
    void SaySelected(const CGame& game, int k);

private:
    std::wstring Compose(const CGame& game);

    std::wstring m_strMessage; // set since the last sentence
    std::wstring m_strStatus[2];
    std::wstring m_strToldStatus[2];
    int m_nToldTotal[5];
    bool m_bPileChanged[5];
    bool m_bBoardChanged;
    bool m_bHandChanged;
};
