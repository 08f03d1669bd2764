// libFuzzer target: the record of games' file. A text reads as nothing or as
// a record whose text is the input itself (the reader takes one way of
// writing each record), whose figures are finite, and which takes one more
// finished game and reads back with it.
#include "window/Statistics.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<GameRecord> record = ParseGameRecord(text);
    if (!record)
        return 0;
    if (FormatGameRecord(*record) != text || record->recent.size() > GameRecord::KEPT_GAMES)
        __builtin_trap();
    if (!std::isfinite(record->MeanOfAll()) || !std::isfinite(record->Median()) ||
        !std::isfinite(record->MeanOfLastTen()))
        __builtin_trap();
    GameRecord next = *record;
    next.AddFinished({record->best, "2026-12-25", {1, 2, 3, 4, 5}});
    std::optional<GameRecord> back = ParseGameRecord(FormatGameRecord(next));
    if (!back || !(*back == next))
        __builtin_trap();
    return 0;
}
