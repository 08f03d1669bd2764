// Scripts the game's random stream, so a test decides exactly which card or
// bomb card each deal brings, through the engine's real dealing path.
#pragma once

#include "engine/Random.h"

#include <cstdlib>
#include <deque>

class ScriptedRandom {
public:
    ScriptedRandom() {
        Underflowed() = false;
        m_previous = SetRandomSource(&Next);
    }
    ~ScriptedRandom() {
        SetRandomSource(m_previous);
        Numbers().clear();
    }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // The next deal brings deck card `code` (1..52): a roll that is no bomb,
    // then the number that the deck turns into that code.
    void Card(int code) {
        Numbers().push_back(1);
        Numbers().push_back(code - 1);
    }
    void Bomb() { Numbers().push_back(0); }
    void Raw(int number) { Numbers().push_back(number); }

    bool Exhausted() const { return Numbers().empty(); }
    // True when the engine asked for more numbers than the test scripted.
    static bool& Underflowed() {
        static bool underflowed = false;
        return underflowed;
    }

private:
    static std::deque<int>& Numbers() {
        static std::deque<int> numbers;
        return numbers;
    }
    static int Next() {
        if (Numbers().empty()) {
            Underflowed() = true;
            return std::rand();
        }
        int n = Numbers().front();
        Numbers().pop_front();
        return n;
    }

    RandomSource m_previous;
};
