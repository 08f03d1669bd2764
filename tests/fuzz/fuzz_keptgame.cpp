// libFuzzer target: the kept game's file. A text reads as nothing or as a
// game whose text is the input itself (the reader takes one way of writing
// each game), and a game read is taken up, or refused, by the engine
// without a call on its view.
#include "engine/Game.h"
#include "engine/KeptGame.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {
// A view that must never be called: taking up a game shows nothing by itself.
class SilentView : public IBoardView {
public:
    void SetMessage(const wchar_t*) override { __builtin_trap(); }
    void ShowAlert(const wchar_t*) override { __builtin_trap(); }
    void SetStatusText(int, const wchar_t*) override { __builtin_trap(); }
    void InvalidatePile(int) override { __builtin_trap(); }
    void InvalidateHand() override { __builtin_trap(); }
    void InvalidateBoard() override { __builtin_trap(); }
    void UpdateNow() override { __builtin_trap(); }
    void RefreshLabels() override { __builtin_trap(); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<KeptGame> kept = ParseKeptGame(text);
    if (!kept)
        return 0;
    if (FormatKeptGame(*kept) != text)
        __builtin_trap();
    SilentView view;
    CGame game(view);
    if (game.SetState(kept->state) && !(game.GetState() == kept->state))
        __builtin_trap();
    return 0;
}
