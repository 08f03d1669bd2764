// A game wired to a recording view and a scripted random stream, with the
// high score kept in a temporary data folder of its own.
#pragma once

#include "engine/Game.h"
#include "engine/HighScore.h"

#include "RecordingView.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Card codes by rank (1 ace .. 13 king) and suit (0..3).
constexpr int A = 1, J = 11, Q = 12, K = 13;
constexpr int Card(int rank, int suit = 0) {
    return rank + 13 * suit;
}

struct Move {
    int code; // the card in hand
    int pile; // where it goes
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/zelvane21-test-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dataHome = dir;
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadDataHome = old != nullptr;
        if (old)
            m_oldDataHome = old;
        setenv("XDG_DATA_HOME", dir, 1);
        view.game = &game;
    }

    void TearDown() override {
        EXPECT_FALSE(ScriptedRandom::Underflowed()) << "a deal was not scripted";
        if (m_hadDataHome)
            setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(m_dataHome, ec);
    }

    // Stores `score` as the high score, whatever was stored before: a save
    // never lowers it, so the file is emptied first.
    void StoreHighScore(int score) {
        std::error_code ec;
        std::filesystem::remove(m_dataHome + "/zelvane21/highscore", ec);
        WriteHighScore(score);
    }

    // Scripts the next deal: deck card `code`, or the bomb card.
    void Next(int code) {
        if (code == CARD_BOMB)
            script.Bomb();
        else
            script.Card(code);
    }

    // Starts a game whose first card is `code` and forgets the calls so far.
    void Start(int code) {
        Next(code);
        game.NewGame();
        view.Take();
    }

    // Places the card in hand on pile k; the deal that follows brings `next`.
    void Place(int k, int next) {
        Next(next);
        game.PlaceCard(k);
    }

    // Starts a game and plays the moves in order; the last deal brings `next`.
    void Play(const std::vector<Move>& moves, int next) {
        Start(moves.front().code);
        for (size_t i = 0; i < moves.size(); ++i)
            Place(moves[i].pile, i + 1 < moves.size() ? moves[i + 1].code : next);
    }

    ScriptedRandom script;
    RecordingView view;
    CGame game{view};

private:
    std::string m_dataHome;
    std::string m_oldDataHome;
    bool m_hadDataHome = false;
};
