// Whole games played against a view that draws nothing: how many moves a
// second the engine makes, and how many heap allocations a move costs.
#include "engine/Game.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {
long long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The replaced operator new above takes its memory from malloc; g++ cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Counts refusals so the player can try the next pile; shows nothing.
class NullView : public IBoardView {
public:
    bool refused = false;
    void SetMessage(const wchar_t*) override {}
    void ShowAlert(const wchar_t* text) override { refused = text[0] == L'C'; }
    void SetStatusText(int, const wchar_t*) override {}
    void InvalidatePile(int) override {}
    void InvalidateHand() override {}
    void InvalidateBoard() override {}
    void UpdateNow() override {}
    void RefreshLabels() override {}
};

struct Tally {
    long long moves = 0;          // PlaceCard calls, refused ones included
    long long playAllocs = 0;     // allocations in moves that did not end the game
    long long gameOverAllocs = 0; // allocations in the move that ended it (high score read)
};

// Plays one game to its end, each card on the first pile that takes it.
void PlayGame(CGame& game, NullView& view, Tally& tally) {
    game.NewGame();
    while (game.GetCurrentCard() != CARD_NONE) {
        for (int k = 0; k < 5; ++k) {
            view.refused = false;
            const long long before = g_allocations;
            game.PlaceCard(k);
            ++tally.moves;
            (game.GetCurrentCard() == CARD_NONE ? tally.gameOverAllocs : tally.playAllocs) +=
                g_allocations - before;
            if (!view.refused)
                break;
        }
    }
}

void BM_WholeGames(benchmark::State& state) {
    // Keep the high scores these games set out of the user's own folder.
    std::string dir = (std::filesystem::temp_directory_path() / "zelvane21-bench").string();
    setenv("XDG_DATA_HOME", dir.c_str(), 1);

    NullView view;
    CGame game(view);
    Tally tally;
    long long games = 0;
    for (auto _ : state) {
        PlayGame(game, view, tally);
        ++games;
    }
    state.SetItemsProcessed(tally.moves);
    const double moves = static_cast<double>(tally.moves);
    state.counters["moves/game"] = moves / static_cast<double>(games);
    state.counters["allocs/move"] = static_cast<double>(tally.playAllocs) / moves;
    state.counters["allocs/gameover"] =
        static_cast<double>(tally.gameOverAllocs) / static_cast<double>(games);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeGames);

} // namespace

BENCHMARK_MAIN();
