// libFuzzer target: the high-score file. Any text reads as a score of 0 or
// more, and the text a save writes for a score reads back as that score: the
// score read, and one taken from the input's first four bytes.
#include "engine/HighScore.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
void CheckSaveReadsBack(int score) {
    if (ParseHighScore(FormatHighScore(score)) != score)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int score = ParseHighScore(std::string_view(reinterpret_cast<const char*>(data), size));
    if (score < 0)
        __builtin_trap();
    CheckSaveReadsBack(score);
    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckSaveReadsBack(static_cast<int>(bits & INT32_MAX));
    }
    return 0;
}
