// stress_monkey: plays the game's real window with a seeded stream of random
// events and checks what must always hold after each. A broken rule is told
// with the seed, the event and the rule, and a command that replays it; the
// run then fails. The same seed and count replay the same events and the
// same report; only the closing rate line is the machine's.
// Usage: stress_monkey [--seed S] [--events N] [--trace-from K]
#include "tests/stress/Monkey.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int USAGE = 2;

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    if (errno || end == text || *end || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, MonkeyOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        long long value = 0;
        if (i + 1 >= argc)
            return false;
        const char* text = argv[++i];
        if (option == "--seed" && ParseNumber(text, 0, UINT32_MAX, value))
            options.seed = static_cast<std::uint32_t>(value);
        else if (option == "--events" && ParseNumber(text, 0, INT64_MAX, value))
            options.events = value;
        else if (option == "--trace-from" && ParseNumber(text, 0, INT64_MAX, value))
            options.traceFrom = value;
        else
            return false;
    }
    return true;
}

void Report(const MonkeyOptions& options, const MonkeyResult& result) {
    std::printf("seed %u: %lld events, %d windows, %d new games, %d game overs, best game over "
                "%lld, help opened %d times\n",
                options.seed, result.events, result.windows, result.newGames, result.gameOvers,
                result.bestGameOver, result.helpOpened);
    if (result.broken.empty())
        std::printf("seed %u: every rule held\n", options.seed);
}

} // namespace

int main(int argc, char** argv) {
    MonkeyOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seed S] [--events N] [--trace-from K]\n", argv[0]);
        return USAGE;
    }
    const auto start = std::chrono::steady_clock::now();
    const MonkeyResult result = RunMonkey(options);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    Report(options, result);
    if (!result.broken.empty()) {
        std::printf("BROKEN: %s\nreplay: %s --seed %u --events %lld --trace-from %lld\n",
                    result.broken.c_str(), argv[0], options.seed, result.events,
                    result.events > 20 ? result.events - 20 : 1);
    }
    std::printf("events per second: %.0f\n", spent.count() > 0 ? result.events / spent.count() : 0);
    return result.broken.empty() ? 0 : 1;
}
