// What must hold of the game after every event, read from what the user
// sees: every pile's total a number from 0 to 21; the score a number, never
// negative, falling only at a new game (which shows 0) or a restart; the
// cards left from 0 to 52; the high score on disk never below the best
// score a "Game Over!" alert was shown with, once that game's alerts are
// gone, nor below it in a "High Score: N" alert; and never lower than it was
// or than a rival game stored, whatever is up. While one alert stays up,
// nothing reaches the game: its labels and panes stay as they were.
#pragma once

#include "platform/Win32.h"
#include "tests/stress/UserView.h"

#include <string>

class Invariants {
public:
    // A new window starts with a new score.
    void WindowStarted();
    // Another game stored `score` as its high score.
    void RivalStored(int score);
    // Told as each alert comes up, before it is answered: the score pane
    // then shows the ended game's score (less a deck bonus of its last deal).
    void AlertShown(const std::wstring& text, const UserView& view);

    // After an event: the first rule broken, in words, or "" when all hold.
    // `newGames`: New Game commands the window received in the event;
    // `alert`: the topmost alert's box, or nullptr when none is up.
    std::string AfterEvent(const UserView& view, int newGames, HWND alert);
    // After a window has closed: the high-score rule.
    std::string AfterWindow();

    long long BestGameOver() const { return m_bestGameOver; }
    int GameOvers() const { return m_gameOvers; }

private:
    std::string CheckTotals(const UserView& view) const;
    std::string CheckScore(const UserView& view, int newGames);
    std::string CheckCards(const UserView& view) const;
    std::string CheckHighScoreOnDisk(bool gameOverStored);
    std::string CheckUnderAlert(const UserView& view, int newGames, HWND alert) const;

    long long m_score = 0;        // as last seen in this window
    long long m_bestGameOver = 0; // of the whole run
    long long m_bestStored = 0;   // on disk or by a rival, of the whole run
    int m_gameOvers = 0;
    std::string m_alertBroken;  // a rule an alert broke as it came up
    HWND m_lastAlert = nullptr; // the topmost alert at the last event's check
    UserView m_lastView;
};
