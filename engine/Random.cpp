// The game's random stream: rand() by default, replaceable for tests.
#include "engine/Random.h"

#include <cstdlib>

namespace {
RandomSource g_source = nullptr;
}

int GameRandom() {
    return g_source ? g_source() : std::rand();
}

RandomSource SetRandomSource(RandomSource source) {
    RandomSource previous = g_source;
    g_source = source;
    return previous;
}
