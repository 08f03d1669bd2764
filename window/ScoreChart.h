// CScoreChart: the statistics dialog's chart, drawn over the template's
// placeholder: a bar for each of the last finished games' scores, oldest on
// the left, and the mean of every finished game as a red line across them.
#pragma once

#include "platform/afx/AfxWin.h"
#include "window/Statistics.h"

#include <vector>

// What the chart shows, and where, for a chart of this client size.
struct ScoreChartLayout {
    RECT plot;   // the bars stand on its bottom; its top is the scale's top
    int top = 0; // the score at the plot's top: 1, 2 or 5 times a power of ten
    int pitch = 0, barWidth = 0;
    int meanY = 0; // the mean line's top row

    static ScoreChartLayout For(int cx, int cy, int fontHeight, const std::vector<int>& scores,
                                double mean);
    // The bar of the i-th score, from the plot's left; empty for a score of 0.
    RECT Bar(int i, int score) const;
};

class CScoreChart : public CWnd {
public:
    void SetRecord(const GameRecord& record);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> m_scores; // oldest first
    double m_mean = 0;
};
