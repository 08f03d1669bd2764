// CDeck: the 52-card deck, dealt without replacement.
//
// It remembers which codes 1..52 are out since the last reset, starts a new
// pass by itself once all 52 are out, and seeds the game's shared random
// generator when it is built.
#pragma once

class CDeck {
public:
    CDeck();
    virtual ~CDeck();

    void Reset();
    int Draw();
    int GetCount() const;

private:
    int m_nDrawn;
    unsigned char m_bDrawn[52];
};
