// The deck: seeding, drawing without replacement, new passes, what is out.
#include "engine/Deck.h"

#include "engine/Random.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
const int DECK_SIZE = 52;
}

CDeck::CDeck() {
    // Seeded once per run, from the calendar time in whole seconds as a 32-bit value.
    std::srand(static_cast<unsigned int>(static_cast<std::uint32_t>(std::time(nullptr))));
    Reset();
}

CDeck::~CDeck() {}

void CDeck::Reset() {
    std::memset(m_bDrawn, 0, sizeof m_bDrawn);
    m_nDrawn = 0;
}

int CDeck::Draw() {
    if (m_nDrawn >= DECK_SIZE)
        Reset();

    // Retry until a free card comes up; the reset above guarantees one exists.
    int c;
    do {
        // Widened so that the magnitude of INT_MIN from a replaced source is defined.
        long long r = GameRandom();
        c = static_cast<int>((r < 0 ? -r : r) % DECK_SIZE) + 1;
    } while (m_bDrawn[c - 1]);

    m_bDrawn[c - 1] = 1;
    ++m_nDrawn;
    return c;
}

int CDeck::GetCount() const {
    return m_nDrawn;
}

bool CDeck::IsDrawn(int code) const {
    return code >= 1 && code <= DECK_SIZE && m_bDrawn[code - 1];
}

bool CDeck::SetDrawn(const bool drawn[52], int count) {
    int marks = 0;
    for (int i = 0; i < DECK_SIZE; ++i)
        marks += drawn[i] ? 1 : 0;
    if (marks != count)
        return false;
    for (int i = 0; i < DECK_SIZE; ++i)
        m_bDrawn[i] = drawn[i] ? 1 : 0;
    m_nDrawn = count;
    return true;
}
