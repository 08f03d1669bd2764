// The monkey: the game's real window (theApp.InitInstance(), the real
// CGameDlg) on the headless device through the real message loop, fed one
// event at a time from a seeded stream, with every rule checked after every
// event. When the program ends it is started again, on a device of another
// density or orientation, as a player restarts it, until the events are used.
#pragma once

#include <cstdint>
#include <string>

struct MonkeyOptions {
    std::uint32_t seed = 1;
    long long events = 10000;
    long long traceFrom = -1; // prints each event from this one on; -1: none
};

struct MonkeyResult {
    long long events = 0; // made before the run ended
    int windows = 0;
    int newGames = 0;
    int gameOvers = 0;
    long long bestGameOver = 0;
    int helpOpened = 0;
    std::string broken; // the first rule broken, with the seed, event and rule; "" when none
};

MonkeyResult RunMonkey(const MonkeyOptions& options);
