// Identifiers of the system's own strings (SystemStrings.rc).
#pragma once

#define IDS_SYSTEM_OK 1
#define IDS_SYSTEM_ERROR 2
#define IDS_SYSTEM_PRESS_ENTER 3
#define IDS_SYSTEM_YES 4
#define IDS_SYSTEM_NO 5
#define IDS_SYSTEM_PRESS_ENTER_YES 6
#define IDS_SYSTEM_PRESS_ENTER_NO 7
#define IDS_SYSTEM_KEY_CTRL 8
#define IDS_SYSTEM_KEY_SHIFT 9
#define IDS_SYSTEM_KEY_ALT 10
