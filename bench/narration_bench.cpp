// What the board's narration adds to a move on the desktop: whole games
// played against a view that draws nothing, once silent and once telling
// the narration what the game's window tells it, its sentences said through
// the platform to a backend that, as the desktop's, says nothing.
#include "engine/Game.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "window/Narration.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The desktop's backend says nothing; the headless one would keep every text.
class SilentBackend : public HeadlessBackend {
public:
    void Announce(const char*) override {}
};

// Shows nothing; counts refusals so the player can try the next pile, and
// tells the narration, when there is one, what the game's window tells it.
class View : public IBoardView {
public:
    explicit View(CNarration* narration) : m_narration(narration) {}
    CGame* game = nullptr;
    bool refused = false;

    void SetMessage(const wchar_t* text) override {
        if (m_narration)
            m_narration->NoteMessage(text);
    }
    void ShowAlert(const wchar_t* text) override {
        if (m_narration)
            m_narration->Say(*game);
        refused = text[0] == L'C';
    }
    void SetStatusText(int pane, const wchar_t* text) override {
        if (m_narration)
            m_narration->NoteStatusText(pane, text);
    }
    void InvalidatePile(int k) override {
        if (m_narration)
            m_narration->NotePile(k);
    }
    void InvalidateHand() override {
        if (m_narration)
            m_narration->NoteHand();
    }
    void InvalidateBoard() override {
        if (m_narration)
            m_narration->NoteBoard();
    }
    void UpdateNow() override {}
    void RefreshLabels() override {
        if (m_narration)
            m_narration->Say(*game);
    }

private:
    CNarration* m_narration;
};

// Games to their end, each card on the first pile that takes it; the
// figure is per move, refused ones included.
void PlayGames(benchmark::State& state, CNarration* narration) {
    // Keep the high scores these games set out of the user's own folder.
    std::string dir = (std::filesystem::temp_directory_path() / "zelvane21-bench").string();
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    SilentBackend backend;
    PlatformContext plat(DeviceOptions{96, false, 1}, backend);

    View view(narration);
    CGame game(view);
    view.game = &game;
    long long moves = 0;
    for (auto _ : state) {
        game.NewGame();
        while (game.GetCurrentCard() != CARD_NONE) {
            for (int k = 0; k < 5; ++k) {
                view.refused = false;
                game.PlaceCard(k);
                ++moves;
                if (!view.refused)
                    break;
            }
        }
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves));
    state.counters["time/move"] = benchmark::Counter(
        static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SilentGames(benchmark::State& state) {
    PlayGames(state, nullptr);
}

void BM_NarratedGames(benchmark::State& state) {
    CNarration narration;
    PlayGames(state, &narration);
}

} // namespace

BENCHMARK(BM_SilentGames);
BENCHMARK(BM_NarratedGames);
BENCHMARK_MAIN();
