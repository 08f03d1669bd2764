// CStatisticsDlg: the record of games, made from IDD_STATISTICS: the totals
// as labelled numbers, the chart of the last scores, OK, and Reset, which
// asks before it empties the record (the high score stays). When the device
// turns, its controls take their places from IDD_STATISTICS_WIDE.
#pragma once

#include "platform/afx/AfxDialog.h"
#include "res/resource.h"
#include "window/ScoreChart.h"
#include "window/Statistics.h"

class CStatisticsDlg : public CDialog {
public:
    explicit CStatisticsDlg(CWnd* pParent = NULL);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSize(UINT nType, int cx, int cy);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnStatisticsReset();
    DECLARE_MESSAGE_MAP()

    GameRecord m_record;
    CScoreChart m_ctlChart;
    CStatic m_ctlMeanKey;

private:
    void ShowRecord();
};
