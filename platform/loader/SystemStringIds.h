// Identifiers of the system's own strings (SystemStrings.rc).
#pragma once

#define IDS_SYSTEM_OK 1
#define IDS_SYSTEM_ERROR 2
#define IDS_SYSTEM_PRESS_ENTER 3
