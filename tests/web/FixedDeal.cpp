// A fixed deal for test programs only: the game's random stream comes from a
// generator of our own with a fixed seed, so a desktop test and a browser
// test deal the same cards (the C library's rand() differs between the two).
// Linking this file in is the whole switch; the game itself never offers it.
#include "engine/Random.h"

#include <cstdint>

namespace {

std::uint32_t g_state = 20261222u;

// xorshift32: small, and the same in every build.
int FixedStream() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 17;
    g_state ^= g_state << 5;
    return static_cast<int>(g_state >> 1);
}

const RandomSource g_replaced = SetRandomSource(FixedStream);

} // namespace
