// The statistics dialog: the stored record shown as numbers and a chart, laid
// out for the screen as it stands, and Reset after a Yes.
#include "window/StatisticsDlg.h"

#include "engine/GameText.h"
#include "window/Geometry.h"

#include <cmath>

namespace {

const COLORREF MEAN_KEY_RED = RGB(208, 0, 0);

// What stands for a best, a mean or a median while no game has finished.
const wchar_t NO_VALUE[] = L"\u2013";

// A mean or a median with one decimal, in the language's own way.
CString Tenths(double value) {
    CString strText;
    const long long tenths = std::llround(value * 10);
    // TRANSLATORS: a mean or a median with one decimal: the whole part, your
    // language's decimal sign, then the tenths.
    strText.Format(GameText(L"%lld.%lld"), tenths / 10, tenths % 10);
    return strText;
}

CString Whole(long long value) {
    CString strText;
    strText.Format(L"%lld", value);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CStatisticsDlg, CDialog)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_STATS_RESET, OnStatisticsReset)
END_MESSAGE_MAP()

CStatisticsDlg::CStatisticsDlg(CWnd* pParent) : CDialog(IDD_STATISTICS, pParent) {}

void CStatisticsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATS_CHART, m_ctlChart);
    DDX_Control(pDX, IDC_STATS_MEAN_KEY, m_ctlMeanKey);
    const bool bAny = m_record.finished > 0;
    CString strFinished = Whole(m_record.finished);
    CString strAbandoned = Whole(m_record.abandoned);
    CString strBest = bAny ? Whole(m_record.best) : CString(NO_VALUE);
    CString strMean = bAny ? Tenths(m_record.MeanOfAll()) : CString(NO_VALUE);
    CString strMedian = bAny ? Tenths(m_record.Median()) : CString(NO_VALUE);
    CString strLastTen = bAny ? Tenths(m_record.MeanOfLastTen()) : CString(NO_VALUE);
    DDX_Text(pDX, IDC_STATS_FINISHED, strFinished);
    DDX_Text(pDX, IDC_STATS_ABANDONED, strAbandoned);
    DDX_Text(pDX, IDC_STATS_BEST, strBest);
    DDX_Text(pDX, IDC_STATS_MEAN, strMean);
    DDX_Text(pDX, IDC_STATS_MEDIAN, strMedian);
    DDX_Text(pDX, IDC_STATS_LAST10, strLastTen);
}

// The record is read as the dialog opens; OK starts with the focus, so that
// Enter closes the dialog as it does every other.
BOOL CStatisticsDlg::OnInitDialog() {
    m_record = ReadGameRecord();
    CDialog::OnInitDialog();
    m_ctlChart.SetRecord(m_record);
    GetDlgItem(IDOK)->SetFocus();
    return FALSE;
}

void CStatisticsDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    DRA::RelayoutDialog(
        AfxGetResourceHandle(), m_hWnd,
        MAKEINTRESOURCE(IsLandscapeScreen() ? IDD_STATISTICS_WIDE : IDD_STATISTICS));
}

// The key of the chart's mean line is written in the line's red.
HBRUSH CStatisticsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd == &m_ctlMeanKey)
        pDC->SetTextColor(MEAN_KEY_RED);
    return hbr;
}

void CStatisticsDlg::OnStatisticsReset() {
    const wchar_t* question =
        GameText(L"Reset the statistics?\nThe record of games is emptied. The high score stays.");
    if (MessageBox(question, NULL, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    ResetGameRecord();
    ShowRecord();
}

// What the store holds now: after a Reset that could not be saved, the old record.
void CStatisticsDlg::ShowRecord() {
    m_record = ReadGameRecord();
    UpdateData(FALSE);
    m_ctlChart.SetRecord(m_record);
}
