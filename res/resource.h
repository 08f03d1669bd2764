// Identifiers of the program's resources. The menu bar and the toolbars
// refer to them by number, so the numbers are fixed.
#pragma once

#define IDD_MAIN 102
#define IDR_MAINFRAME 128
#define IDR_MENUBAR 131
#define IDR_TOOLBAR 133
#define IDB_BOMB 136
#define IDB_BOMB_HIRES 137
#define IDR_TOOLBAR_HIRES 138
#define IDR_GAMETEXTS 139

#define IDC_PILE1_TOTAL 1005
#define IDC_PILE2_TOTAL 1006
#define IDC_PILE3_TOTAL 1007
#define IDC_PILE4_TOTAL 1008
#define IDC_PILE5_TOTAL 1009
#define IDC_NEXTCARD_LABEL 1014
#define IDC_MESSAGE 1015

#define ID_INDICATOR_SCORE 32780
#define ID_INDICATOR_TIME 32781
#define ID_FILE_EXIT 32789
#define IDS_OPTIONS 32792
#define IDM_FILE_MENU 32802
#define IDS_FILE 32804
#define IDM_OPTIONS_MENU 32805
#define ID_OPTIONS_HIGHSCORE 32807
#define ID_OPTIONS_ABOUT 32809
#define ID_FILE_NEW 57600
#define ID_INDICATOR_CARDS 57601
#define ID_HELP 57670
