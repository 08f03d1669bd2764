// CDeck: the 52-card deck, dealt without replacement.
//
// It remembers which codes 1..52 are out since the last reset, starts a new
// pass by itself once all 52 are out, and seeds the game's shared random
// generator when it is built. What is out can be read and set again, so that
// a kept game deals on from where it was.
#pragma once

class CDeck {
public:
    CDeck();
    virtual ~CDeck();

    void Reset();
    int Draw();
    int GetCount() const;

    // Whether card `code` (1..52) is out in this pass.
    bool IsDrawn(int code) const;
    // Takes out exactly the cards marked, by code - 1. False, and the deck as
    // it was, unless `count` is the number of marks.
    bool SetDrawn(const bool drawn[52], int count);

private:
    int m_nDrawn;
    unsigned char m_bDrawn[52];
};
