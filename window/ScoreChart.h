// CScoreChart: the statistics dialog's chart, drawn over the template's
// placeholder: a bar for each of the last finished games' scores, oldest on
// the left, and the mean of every finished game as a red line across them.
#pragma once

#include "platform/afx/AfxWin.h"
#include "window/Statistics.h"

#include <vector>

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
