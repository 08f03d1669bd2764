// The statistics dialog's chart: the layout of its bars and mean line, and
// its paint. Bars and lines are filled rectangles, so that they fall on whole
// pixels at every density.
#include "window/ScoreChart.h"

#include "engine/GameText.h"
#include "platform/afx/AfxGdi.h"
#include "window/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

const COLORREF CHART_WHITE = RGB(255, 255, 255);
const COLORREF BAR_BLUE = RGB(16, 60, 140);
const COLORREF MEAN_RED = RGB(208, 0, 0);
const COLORREF AXIS_GREY = RGB(128, 128, 128);
const COLORREF GRID_GREY = RGB(208, 208, 208);
const COLORREF SCALE_TEXT = RGB(64, 64, 64);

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

// The smallest of 1, 2, 5, 10, 20, 50... that is at least v.
int ScaleTop(double v) {
    for (long long step = 1; step < 1000000000; step *= 10)
        for (int m : {1, 2, 5})
            if (v <= static_cast<double>(m * step))
                return static_cast<int>(m * step);
    return 1000000000;
}

// A score's height on a plot of `height` pixels whose top is `top`.
int HeightOf(double score, int height, int top) {
    return static_cast<int>(std::lround(score * height / top));
}

ScoreChartLayout ScoreChartLayout::For(int cx, int cy, int fontHeight,
                                       const std::vector<int>& scores, double mean) {
    ScoreChartLayout layout;
    const int axis = ScaleX(1);
    layout.plot = RECT{axis, fontHeight + ScaleY(2), cx, cy - ScaleY(1)};
    double highest = std::max(mean, 1.0);
    for (int score : scores)
        highest = std::max(highest, static_cast<double>(score));
    layout.top = ScaleTop(highest);
    // Room for every kept game, so that the bars keep their width as games are added.
    layout.pitch = std::max(1, (layout.plot.right - layout.plot.left) /
                                   static_cast<int>(GameRecord::KEPT_GAMES));
    layout.barWidth = layout.pitch > axis ? layout.pitch - axis : layout.pitch;
    const int thick = ScaleY(2);
    const int height = layout.plot.bottom - layout.plot.top;
    const int y = layout.plot.bottom - HeightOf(mean, height, layout.top) - thick / 2;
    layout.meanY = std::clamp(y, static_cast<int>(layout.plot.top),
                              static_cast<int>(layout.plot.bottom) - thick);
    return layout;
}

RECT ScoreChartLayout::Bar(int i, int score) const {
    const int left = plot.left + i * pitch + (pitch - barWidth);
    const int height = HeightOf(score, plot.bottom - plot.top, top);
    return RECT{left, plot.bottom - height, left + barWidth, plot.bottom};
}

} // namespace

BEGIN_MESSAGE_MAP(CScoreChart, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CScoreChart::SetRecord(const GameRecord& record) {
    m_scores.clear();
    for (const FinishedGame& game : record.recent)
        m_scores.push_back(game.score);
    m_mean = record.MeanOfAll();
    Invalidate();
}

BOOL CScoreChart::OnEraseBkgnd(CDC*) {
    return TRUE; // the paint covers every pixel
}

void CScoreChart::OnPaint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, CHART_WHITE);
    SIZE text{0, 0};
    ::GetTextExtentPoint32W(dc, L"0", 1, &text);
    const ScoreChartLayout layout =
        ScoreChartLayout::For(rc.right, rc.bottom, text.cy, m_scores, m_mean);
    const RECT& plot = layout.plot;

    RECT grid{plot.left, plot.top, plot.right, plot.top + ScaleY(1)};
    dc.FillSolidRect(&grid, GRID_GREY);
    RECT axis{0, plot.top, plot.left, rc.bottom};
    dc.FillSolidRect(&axis, AXIS_GREY);
    RECT base{0, plot.bottom, rc.right, rc.bottom};
    dc.FillSolidRect(&base, AXIS_GREY);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(SCALE_TEXT);
    if (m_scores.empty()) {
        RECT box = plot;
        dc.DrawText(GameText(L"No finished games yet"), &box,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    CString strTop;
    strTop.Format(L"%d", layout.top);
    RECT label{plot.left + ScaleX(2), 0, rc.right, plot.top};
    dc.DrawText(strTop, &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

    for (size_t i = 0; i < m_scores.size(); ++i) {
        RECT bar = layout.Bar(static_cast<int>(i), m_scores[i]);
        dc.FillSolidRect(&bar, BAR_BLUE);
    }
    RECT mean{plot.left, layout.meanY, plot.right, layout.meanY + ScaleY(2)};
    dc.FillSolidRect(&mean, MEAN_RED);
}
