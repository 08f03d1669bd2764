// Whole numbers as the program's stored files write them, read back strictly,
// so that one reader serves the high score's neighbours: the kept game, the
// record of games and the desktop's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number 0..max written in `digits`: decimal digits only, no sign, no
// leading zero; nullopt for anything else, or for a number beyond max.
std::optional<std::int64_t> ParsePlainNumber(std::string_view digits, std::int64_t max);
