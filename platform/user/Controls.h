// The system's own window classes (dialogs, static controls, push buttons)
// and making a dialog from its template.
#pragma once

#include "platform/core/Types.h"

#include <string>

// Register the system classes with the current platform; the window state's
// start does.
void PlatRegisterDialog();

// A window's whole text, as the system's controls draw and say it.
std::wstring PlatWindowText(HWND hwnd);
void PlatRegisterStatic();
void PlatRegisterButton();

// A push button's face, as message boxes and the Button class draw it: a
// frame `frame` pixels thick around grey, or blue with light text.
void PlatDrawButtonFace(HDC hdc, const RECT& rc, const std::wstring& text, HFONT font, bool blue,
                        int frame);

// The dialog class's default processing: the background from WM_CTLCOLORDLG,
// Enter as IDOK and Escape as IDCANCEL, WM_CLOSE as IDCANCEL.
LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Dialog units in this screen's pixels: base units of 7 x 14 pixels at 96 DPI
// (x = dlu * 7 / 4, y = dlu * 14 / 8, rounded), scaled by the density.
int PlatDialogUnitsToX(int dlu);
int PlatDialogUnitsToY(int dlu);

// Makes the dialog of the named template from the module, with its controls in
// template order, and sends it WM_INITDIALOG. A captioned top-level dialog
// fills the work area, as the handheld's dialogs do. NULL when the template is
// missing or damaged.
HWND PlatCreateDialog(HINSTANCE instance, LPCWSTR templateName, HWND owner);
