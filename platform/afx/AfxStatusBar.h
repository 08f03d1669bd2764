// CStatusBar: the class library's status bar, a row of panes along the
// bottom of its parent's client area, each with a text.
#pragma once

#include "platform/afx/AfxWin.h"

#include <vector>

#define CBRS_ALIGN_TOP 0x1000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_STATUS_BAR 0xE801

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // One pane per indicator, each starting with the string of its id.
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int CommandToIndex(UINT id) const;
    // A pane's rectangle in the bar's client coordinates.
    void GetItemRect(int index, LPRECT rect) const;

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0; // pixels; a stretching pane's is ignored
        CString text;
    };

    // The bar's height: one line of the default font with the panes' borders.
    int BarHeight() const;
    // The panes' rectangles across a bar of the given client width.
    std::vector<RECT> PaneRects(int barWidth) const;
    void PaintPane(CDC& dc, const Pane& pane, const RECT& rc) const;

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    std::vector<Pane> m_panes;
    DWORD m_dwBarStyle = 0; // the CBRS_ part of Create's style

    DECLARE_MESSAGE_MAP()
};
