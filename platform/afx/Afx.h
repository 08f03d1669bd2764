// The class library as the game's window code includes it.
#pragma once

#include "platform/Win32.h"
#include "platform/afx/AfxGdi.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/AfxWin.h"
